#pragma once

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Image;
}

// The pulse that draws the eye to a world the player has just opened; it removes itself on any
// other visit.
class ScaffoldingNewLevels final : public Component {
 public:
  enum class WorldEnum { ICE = 0, DESERT = 1, HARD_FOREST = 2, HARD_ICE = 3, HARD_DESERT = 4 };
  static constexpr float speed = 5.0f;
  static constexpr float kShrink = 0.25f;
  static constexpr float kFade = 0.5f;

  WorldEnum worldType = WorldEnum::ICE;
  ui::Image* picture = nullptr;

  void Start() override;
  void Update(float dt) override;

  // Whether `type` has just been opened in `world`'s campaign.
  static bool JustOpened(World& world, WorldEnum type);
};

}  // namespace jelly
