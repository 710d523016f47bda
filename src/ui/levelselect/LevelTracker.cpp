/*
 * Opens the level buttons once at start. Each container's name is the key for reading its progress
 * and stars from the store, and each button's level comes from its own name. Buttons past
 * lastLevel are skipped and keep the look and state they were built with.
 */
#include "ui/levelselect/LevelTracker.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/levelselect/LevelButtonName.h"
#include "ui/levelselect/LevelStarsManager.h"

namespace jelly {

using progress::UpdateWorldSaveProgres;

void LevelTracker::Start() {
  for (GameObject* container : LevelsContainers) {
    const std::string& prefix = container->name();
    const progress::World stored = UpdateWorldSaveProgres::ReadProgresion(world(), prefix);
    const progress::LevelStarsInfoCollection stars =
        UpdateWorldSaveProgres::ReadStarProgresion(world(), prefix);
    int position = 0;
    for (Transform* child : container->transform().children()) {
      GameObject& object = child->gameObject();
      auto* button = object.GetComponent<ui::Button>();
      const int level = LevelButtonName::Number(object.name());
      // Skipped children still advance position, because the sprite choice below goes by place
      // among all children, not among open buttons.
      if (button == nullptr || level > stored.lastLevel) {
        ++position;
        continue;
      }
      button->interactable = true;
      if (auto* picture = dynamic_cast<ui::Image*>(button->targetGraphic)) {
        // The last place is tested first: position 23 is odd and would otherwise take look 1
        // instead of 2. Positions 0 and 1 take looks 0 and 1.
        const std::size_t look = position == numLevels - 1 ? 2 : (position % 2 == 1 ? 1 : 0);
        picture->sprite = unlockedSprites[look];
      }
      auto* manager = object.GetComponent<LevelStarsManager>();
      for (const progress::LevelStarsInfo& entry : stars.LevelStarsInfo) {
        if (manager != nullptr && entry.level == level) {
          manager->UpdateStars(entry.stars);
        }
      }
      ++position;
    }
  }
}

}  // namespace jelly
