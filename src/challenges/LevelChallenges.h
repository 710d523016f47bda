#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "challenges/LevelLogros.h"

namespace jelly {

class Log;

// What a campaign level carries beside its level text (its stage data), in a small JSON file
// next to it (LEVEL.json beside LEVEL.lvl):
//
//   {"firstLogroType":"MOVEMENTS","firstLogroValue":12,
//    "secondLogroType":"GEM","secondLogroValue":0,
//    "tipList":["TIP_SWIPE"],"enableTips":[true],
//    "tutorialHand":true,"cameraSize":6.5,"music":"forest","gem":[2,1,0]}
//
// Types are written by name ("NULL", "GEM", ... "GROUND_ICE_NUMBER") or by number; every member
// may be left out and then takes its default (no challenge, target 0, no tips, no hand, the
// camera framed from the stage, no music, no gem). The gem lives here and not in the level text,
// so user level files keep their format.
struct LevelChallenges {
  // Larger files are refused: a challenge file is a few lines.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  LevelLogros logros;
  // Translation keys of the level's gameplay tips, and which of them may be shown.
  std::vector<std::string> tipList;
  std::vector<bool> enableTips;
  // The tutorial hand shows the first swipe.
  bool tutorialHand = false;
  // The camera's orthographic size (half the view's height) at the start, within the pinch's
  // range; none frames the stage by its size.
  std::optional<float> cameraSize;
  // The world's music ("forest", "ice", "desert").
  std::string music;
  // The cell a piece stands in to take the gem (a cell above the block under it).
  std::optional<glm::ivec3> gem;

  // Nullopt, logged, for text that is not such a file (broken JSON, an unknown type, a target
  // that is not a whole number...).
  static std::optional<LevelChallenges> Parse(std::string_view text, Log& log);
  // Reads the file; nullopt, logged, when it is missing, too large or broken.
  static std::optional<LevelChallenges> Load(const std::filesystem::path& file, Log& log);
  // The file text (types by name, no spaces).
  std::string ToJson() const;

  bool operator==(const LevelChallenges&) const = default;
};

}  // namespace jelly
