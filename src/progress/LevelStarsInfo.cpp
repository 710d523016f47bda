/*
 * Writes one level's star entry as JSON and reads it back, refusing a malformed entry as a whole
 * instead of returning a partly filled one.
 */
#include "progress/LevelStarsInfo.h"

#include <nlohmann/json.hpp>

#include "savefiles/JsonMembers.h"

namespace jelly::progress {

std::string LevelStarsInfo::ToJson() const {
  std::vector<std::string> starsText;
  for (bool star : stars) {
    starsText.push_back(JsonMembers::Bool(star));
  }
  return JsonMembers::Object({{"worldID", std::to_string(worldID)},
                              {"level", std::to_string(level)},
                              {"stars", JsonMembers::Array(starsText)}});
}

std::optional<LevelStarsInfo> LevelStarsInfo::FromJson(const nlohmann::json& json) {
  LevelStarsInfo info;
  if (!json.is_object() || !JsonMembers::Take(json, "worldID", info.worldID) ||
      !JsonMembers::Take(json, "level", info.level)) {
    return std::nullopt;
  }
  const auto starsIt = json.find("stars");
  // Without stars the entry keeps its three false defaults.
  if (starsIt == json.end()) {
    return info;
  }
  // The size must match before the loop below indexes both arrays: two or four stars refuse the
  // entry.
  if (!starsIt->is_array() || starsIt->size() != info.stars.size()) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < info.stars.size(); ++i) {
    const auto& star = (*starsIt)[i];
    if (!star.is_boolean()) {
      return std::nullopt;
    }
    info.stars[i] = star.get<bool>();
  }
  return info;
}

}  // namespace jelly::progress
