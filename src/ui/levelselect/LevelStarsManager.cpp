/*
 * Stores the earned flags and gives earned stars the unlocked sprite; unearned ones are left
 * alone, so a lit star never goes dark here.
 */
#include "ui/levelselect/LevelStarsManager.h"

#include "engine/ui/Image.h"

namespace jelly {

void LevelStarsManager::UpdateStars(const std::array<bool, 3>& stars) {
  starsActive = stars;
  for (std::size_t i = 0; i < starsList.size(); ++i) {
    if (stars[i] && starsList[i] != nullptr) {
      starsList[i]->sprite = gemUnlockedSprite;
    }
  }
}

}  // namespace jelly
