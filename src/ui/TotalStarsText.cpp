/*
 * Keeps a displayed total of its own, reset on each enabling and raised by one per landed star.
 */
#include "ui/TotalStarsText.h"

#include <string>

#include "core/LevelManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "ui/NumberEnergyText.h"
#include "ui/UiClips.h"

namespace jelly {

void TotalStarsText::OnEnable() {
  // Starting below the final total leaves room for the new stars to be counted in as they land.
  totalStars = LevelManager::starsBeforeNewOnes(world());
  Show();
}

void TotalStarsText::AddStarToCounterText() {
  ++totalStars;
  Show();
  if (animationAddStar != nullptr) {
    animationAddStar->Play(UiClips::kButtonClick);
  }
}

void TotalStarsText::Show() {
  if (totalStarsText != nullptr) {
    totalStarsText->text = NumberEnergyText::CountText(totalStars);
  }
}

}  // namespace jelly
