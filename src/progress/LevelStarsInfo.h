#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "progress/World.h"

namespace jelly::progress {

// One level of the per-world star store.
class LevelStarsInfo {
 public:
  // {"worldID":0,"level":1,"stars":[true,false,false]}
  std::string ToJson() const;
  // Members that are present are taken; nullopt when one has the wrong type (the stars must be
  // exactly three booleans).
  static std::optional<LevelStarsInfo> FromJson(const nlohmann::json& json);

  std::int32_t worldID = 1;
  std::int32_t level = 1;
  World::LevelStars stars{false, false, false};
};

}  // namespace jelly::progress
