/*
 * Polls the last level's button, which other code opens, and disables itself once it has passed
 * that on.
 */
#include "ui/levelselect/UnlockHardLevels.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace jelly {

void UnlockHardLevels::Update(float) {
  if (lastlevelButton == nullptr || !lastlevelButton->interactable) {
    return;
  }
  if (button != nullptr) {
    button->interactable = true;
  }
  if (picture != nullptr) {
    picture->SetActive(true);
  }
  SetEnabled(false);
}

}  // namespace jelly
