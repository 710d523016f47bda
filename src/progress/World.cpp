/*
 * Keeps one world's unlock level and star flags, answers completion and star totals from the flags
 * alone, and carries the separate stars number through the JSON.
 */
#include "progress/World.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "savefiles/JsonMembers.h"

namespace jelly::progress {

World::World() : World(0, 0, 0) {}

World::World(std::int32_t worldID, std::int32_t lastLevel, std::int32_t stars)
    : World(worldID, lastLevel, stars, {}) {
  // Replaces the empty list passed above with 24 levels of three false flags.
  InitializeWorldStars();
}

World::World(std::int32_t worldID, std::int32_t lastLevel, std::int32_t stars,
             std::vector<LevelStars> starsList)
    : worldID(worldID), lastLevel(lastLevel), stars(stars), unlockedStars(std::move(starsList)) {}

void World::InitializeWorldStars() {
  unlockedStars.assign(kLevels, LevelStars{false, false, false});
}

bool World::CompletedWorld() const {
  // Looks at the last level alone, index 23; the size test keeps a shorter list from being read
  // past its end.
  return unlockedStars.size() >= kLevels && unlockedStars[kLevels - 1][0];
}

int World::GetUnlockedStarsTotal() const {
  int total = 0;
  for (const LevelStars& level : unlockedStars) {
    total += static_cast<int>(std::count(level.begin(), level.end(), true));
  }
  return total;
}

void World::ResetWorld() {
  // The id and the stars number stay as they are.
  lastLevel = 0;
  InitializeWorldStars();
}

std::string World::ToJson() const {
  return JsonMembers::Object({{"worldID", std::to_string(worldID)},
                              {"lastLevel", std::to_string(lastLevel)},
                              {"stars", std::to_string(stars)}});
}

std::optional<World> World::FromJson(std::string_view text) {
  const auto json = JsonMembers::Parse(text);
  World world;
  // The null test comes first, so json is dereferenced only after a successful parse.
  if (!json || !JsonMembers::Take(*json, "worldID", world.worldID) ||
      !JsonMembers::Take(*json, "lastLevel", world.lastLevel) ||
      !JsonMembers::Take(*json, "stars", world.stars)) {
    return std::nullopt;
  }
  return world;
}

}  // namespace jelly::progress
