#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/LevelStarsInfo.h"

namespace jelly::progress {

// The per-world star store: one entry per level.
class LevelStarsInfoCollection {
 public:
  // 24 default entries.
  LevelStarsInfoCollection();
  // The 24 levels of a world with no stars yet.
  static LevelStarsInfoCollection Fresh(std::int32_t worldID);

  // {"LevelStarsInfo":[entry,entry,...]}
  std::string ToJson() const;
  // Nullopt when the text is not a JSON object or any entry has the wrong shape.
  static std::optional<LevelStarsInfoCollection> FromJson(std::string_view text);

  std::vector<progress::LevelStarsInfo> LevelStarsInfo;
};

}  // namespace jelly::progress
