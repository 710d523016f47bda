/*
 * Decides at `Start` whether its world was just opened, destroying its object if not, and
 * otherwise repeats a shrink and fade.
 */
#include "ui/levelselect/ScaffoldingNewLevels.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

bool ScaffoldingNewLevels::JustOpened(World& world, WorldEnum type) {
  const progress::CampaignProgress& campaign =
      progress::UpdateWorldSaveProgres::campaignProgress(world);
  switch (type) {
    case WorldEnum::ICE:
      return campaign.lastLevelUnlocked == 25;
    case WorldEnum::DESERT:
      return campaign.lastLevelUnlocked == 49;
    // HARD_FOREST has value 2 and so id 3. A last level of 1 means the world is open but not yet
    // advanced in.
    default: {
      // The hard worlds are ids 3 to 5, in the order of their values.
      const std::size_t id = static_cast<std::size_t>(type) + 1;
      return campaign.worldsList[id].lastLevel == 1;
    }
  }
}

void ScaffoldingNewLevels::Start() {
  if (!JustOpened(world(), worldType)) {
    world().Destroy(gameObject());
  }
}

void ScaffoldingNewLevels::Update(float dt) {
  transform().SetLocalScale(transform().localScale() - glm::vec3(kShrink * dt));
  if (picture == nullptr) {
    return;
  }
  // From full alpha the fade lasts 2 seconds, in which the scale drops from 1 to 0.5; then both
  // start over.
  picture->color.w -= kFade * dt;
  if (picture->color.w <= 0.0f) {
    transform().SetLocalScale(glm::vec3(1.0f));
    picture->color = glm::vec4(1.0f);
  }
}

}  // namespace jelly
