#pragma once

#include <array>
#include <string>

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Image;
}

// The earned stars of one button of the older per-world screens.
class LevelStarsManager final : public Component {
 public:
  std::array<bool, 3> starsActive{};
  std::array<ui::Image*, 3> starsList{};
  std::string gemUnlockedSprite = "star_gold";

  bool UsesFrameHooks() const override { return false; }
  void UpdateStars(const std::array<bool, 3>& stars);
};

}  // namespace jelly
