/*
 * Passes the level's results on to the widgets of the level-complete screen, skipping those that
 * are not wired, and clears the stars when the screen is disabled.
 */
#include "ui/LevelComplete.h"

#include "engine/ui/Text.h"
#include "ui/LevelTitle.h"
#include "ui/PopUpStartsInfo.h"
#include "ui/StarsEnabled.h"

namespace jelly {

void LevelComplete::SetLevelNum(std::string_view levelName) {
  if (LevelNumText == nullptr) {
    return;
  }
  LevelNumText->text = LevelTitle::Of(world(), levelName);
}

void LevelComplete::SetStartsUnlocked(const std::array<bool, 3>& actualStars,
                                      const std::array<bool, 3>& newStars) {
  // The two arrays stay apart, so StarsEnabled can tell stars already held from those just won.
  if (startsScript != nullptr) {
    startsScript->UpdateStarsMenu(actualStars, newStars);
  }
}

void LevelComplete::SetFirstLogroResult(const std::string& result) {
  if (firstStartInfo != nullptr) {
    firstStartInfo->SetStarInfo(result);
  }
}

void LevelComplete::SetSecondLogroResult(const std::string& result) {
  if (secondStartInfo != nullptr) {
    secondStartInfo->SetStarInfo(result);
  }
}

void LevelComplete::OnDisable() {
  if (startsScript != nullptr) {
    startsScript->ClearStars();
  }
}

}  // namespace jelly
