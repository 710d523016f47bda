#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "challenges/LevelLogros.h"

namespace jelly {

class Log;

// What a campaign level carries beside its level text, in a small JSON file next to it
// (LEVEL.json beside LEVEL.lvl):
//
//   {"firstLogroType":"MOVEMENTS","firstLogroValue":12,
//    "secondLogroType":"GEM","secondLogroValue":0,
//    "tipList":["TIP_SWIPE"],"enableTips":[true]}
//
// Types are written by name ("NULL", "GEM", ... "GROUND_ICE_NUMBER") or by number; every member
// may be left out and then takes its default (no challenge, target 0, no tips).
struct LevelChallenges {
  // Larger files are refused: a challenge file is a few lines.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  LevelLogros logros;
  // Translation keys of the level's gameplay tips, and which of them may be shown.
  std::vector<std::string> tipList;
  std::vector<bool> enableTips;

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
