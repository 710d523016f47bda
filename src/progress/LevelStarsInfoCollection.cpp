/*
 * Builds, writes and reads the list of level star entries for one world, leaving each entry's own
 * JSON to LevelStarsInfo.
 */
#include "progress/LevelStarsInfoCollection.h"

#include <nlohmann/json.hpp>

#include "savefiles/JsonMembers.h"

namespace jelly::progress {

LevelStarsInfoCollection::LevelStarsInfoCollection() : LevelStarsInfo(World::kLevels) {}

LevelStarsInfoCollection LevelStarsInfoCollection::Fresh(std::int32_t worldID) {
  LevelStarsInfoCollection collection;
  for (std::size_t i = 0; i < collection.LevelStarsInfo.size(); ++i) {
    collection.LevelStarsInfo[i].worldID = worldID;
    // Levels count from 1, so index 0 holds level 1 and index 23 holds level 24.
    collection.LevelStarsInfo[i].level = static_cast<std::int32_t>(i + 1);
  }
  return collection;
}

std::string LevelStarsInfoCollection::ToJson() const {
  std::vector<std::string> entries;
  for (const auto& entry : LevelStarsInfo) {
    entries.push_back(entry.ToJson());
  }
  return JsonMembers::Object({{"LevelStarsInfo", JsonMembers::Array(entries)}});
}

std::optional<LevelStarsInfoCollection> LevelStarsInfoCollection::FromJson(std::string_view text) {
  const auto json = JsonMembers::Parse(text);
  if (!json) {
    return std::nullopt;
  }
  LevelStarsInfoCollection collection;
  const auto entriesIt = json->find("LevelStarsInfo");
  // An object without the list gives the 24 default entries.
  if (entriesIt == json->end()) {
    return collection;
  }
  if (!entriesIt->is_array()) {
    return std::nullopt;
  }
  // Drops the defaults, or the parsed entries would follow them; a file with two entries gives a
  // list of two.
  collection.LevelStarsInfo.clear();
  for (const auto& entry : *entriesIt) {
    // The qualifier is needed because the member vector hides the class name here.
    auto info = progress::LevelStarsInfo::FromJson(entry);
    if (!info) {
      return std::nullopt;
    }
    collection.LevelStarsInfo.push_back(*info);
  }
  return collection;
}

}  // namespace jelly::progress
