/*
 * Returns to the level selector on the back button at any time, or on a released tap once the
 * level has ended.
 */
#include "app/LevelSceneExit.h"

#include "core/InputManager.h"
#include "core/LevelManager.h"

namespace jelly {

void LevelSceneExit::Update(float /*dt*/) {
  const InputManager& input = InputManager::Of(world());
  const bool won = LevelManager::levelState(world()) == LevelManager::State::END;
  if (input.BackButtonPressed() || (won && input.IsTapUp())) {
    level_.BackLevelSelector();
  }
}

}  // namespace jelly
