#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/InputManager.h"
#include "core/LevelCamera.h"
#include "core/LevelManager.h"
#include "engine/Camera.h"
#include "support/StageFixture.h"

namespace jelly::test {

// A stage played the way a person plays it: a level camera rig looking at it, a level
// controller, and input fed to the input manager frame by frame on a 1000 x 500 screen.
class LevelStage : public Stage {
 public:
  // The rig looks at `centre` (a cell of the stage).
  // Swipes start in a corner, away from the stage, so their tap ray meets nothing.
  static constexpr glm::vec2 kSwipeStart{60.0f, 60.0f};

  explicit LevelStage(const glm::vec3& centre = {2.0f, 1.0f, 2.0f});

  // One frame with this input.
  void Frame(std::vector<Touch> touches = {}, const KeyState& keys = {});
  void Frames(int count);
  // Runs frames for about this many seconds.
  void Wait(float seconds);
  // A straight touch swipe of `screen` pixels, by default from a point off the stage.
  void Swipe(const glm::vec2& screen, const glm::vec2& from = kSwipeStart);
  // The screen point of the top of the block standing at `cell`, where TapBlock touches.
  glm::vec2 ScreenOfBlock(const glm::vec3& cell) const;
  // A touch at the screen point of `point`.
  void Tap(const glm::vec3& point);
  // A touch just under the middle of the top face of the block standing at `cell`: the view
  // looks along the cells' diagonals, and a ray aimed at their corners grazes the neighbours.
  void TapBlock(const glm::vec3& cell);
  void Press(Key key);
  // Turns the view to rest at `yaw` degrees.
  void SetViewYaw(float yaw);

  LevelManager::State State() { return LevelManager::levelState(world); }
  const LevelInfo& Info() const { return level->CurrentInfo(); }

  Camera* camera = nullptr;
  LevelCamera* rig = nullptr;
  LevelManager* level = nullptr;
};

// Touches for scripted input.
Touch Began(const glm::vec2& p, int finger = 0);
Touch Moved(const glm::vec2& p, const glm::vec2& delta, int finger = 0);
Touch Ended(const glm::vec2& p, int finger = 0);

}  // namespace jelly::test
