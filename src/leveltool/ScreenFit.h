#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "challenges/LevelChallenges.h"
#include "core/ViewFit.h"

namespace jelly {

// Whether a stage fits the screen at its start view: every block, projected through the level
// camera at the stage's camera size, lies inside the safe margins and clear of the corners the
// in-level display takes, in landscape and in portrait.
class ScreenFit {
 public:
  // The margins and display corners the blocks keep clear of (ViewFit's).
  static constexpr float kSafeMargin = ViewFit::kSafeMargin;
  static constexpr glm::vec2 kHudCorner = ViewFit::kHudCorner;
  static constexpr glm::ivec2 kLandscape{1280, 720};
  static constexpr glm::ivec2 kPortrait{720, 1280};

  // One line per block that does not fit ("landscape: block at 3,0,2 under the top-left
  // display"), none when the stage fits; a line saying why when the level does not build.
  static std::vector<std::string> Misfits(std::string_view levelText,
                                          const std::optional<LevelChallenges>& stage);
  // One line per piece (player, goal, arrow, teleport, elevator, door, button, gem) that the
  // ground or a ramp hides at the start view ("hidden: the goal at 5,1,5"); none when each one
  // shows.
  static std::vector<std::string> Hidden(std::string_view levelText,
                                         const std::optional<LevelChallenges>& stage);
};

}  // namespace jelly
