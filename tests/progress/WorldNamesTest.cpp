/*
 * Checks the lookups between world ids, short names and level scene prefixes against tables of
 * expected answers. Ids run from 0 to 5; a name that is not known gives -1, and an id out of range
 * or a world without a neighbour gives an empty string. The calls take no world, so no save file
 * or fixture is involved.
 */
#include <string>

#include <gtest/gtest.h>

#include "progress/UpdateWorldSaveProgres.h"

namespace jelly::progress {
namespace {

using Progress = UpdateWorldSaveProgres;

TEST(WorldNames, ActualWorldOfALevelSceneIsItsPrefixBeforeTheFirstUnderscore) {
  const struct {
    const char* scene;
    int id;
  } cases[] = {
      {"icelevels_7", 1},
      {"forestlevels_12", 0},
      {"desertlevels_24", 2},
      {"foresthard_1", 3},
      {"icehard_3", 4},
      {"deserthard_9", 5},
      {"deserthard", 5},
      {"icelevels_", 1},
      {"icelevels_7_extra", 1},
      {"forest_1", -1},
      {"ice_2", -1},
      {"_icelevels", -1},
      {"IceLevels_1", -1},
      {"", -1},
      {"Menu", -1},
  };
  // The name is cut at the first underscore and the rest must match a whole prefix, case included.
  // "icelevels_7_extra" becomes "icelevels" and gives 1, while "forest_1" becomes "forest", a
  // short name, and gives -1. Without an underscore the whole name counts.
  for (const auto& c : cases) {
    EXPECT_EQ(Progress::GeActualtWorldID(c.scene), c.id) << c.scene;
  }
}

TEST(WorldNames, EachTableMatchesItsOwnKindOfName) {
  const char* stems[] = {"forest", "ice", "desert", "foresthard", "icehard", "deserthard"};
  const char* prefixes[] = {"forestlevels", "icelevels", "desertlevels",
                            "foresthard",   "icehard",   "deserthard"};
  // The two spellings differ for worlds 0 to 2 and are the same for the hard worlds, so
  // "foresthard" is found in both tables.
  for (int id = 0; id < 6; ++id) {
    EXPECT_EQ(Progress::GetWorldName(id), stems[id]);
    EXPECT_EQ(Progress::GetWorldID(stems[id]), id);
    EXPECT_EQ(Progress::GetCompleteWorldID(prefixes[id]), id);
  }
  EXPECT_EQ(Progress::GetCompleteWorldID("forest"), -1);
  EXPECT_EQ(Progress::GetWorldID("forestlevels"), -1);
  // GetCompleteWorldID does not cut at the underscore as GeActualtWorldID does.
  EXPECT_EQ(Progress::GetCompleteWorldID("icelevels_1"), -1);
  EXPECT_EQ(Progress::GetWorldName(-1), "");
  EXPECT_EQ(Progress::GetWorldName(6), "");
}

// GetNextWorld takes scene prefixes and GetPreviousWorld takes short names. The normal and hard
// worlds form two separate chains: desert has no next world, and foresthard has no previous one.
TEST(WorldNames, NextAndPreviousWorlds) {
  const struct {
    const char* from;
    const char* next;
  } nexts[] = {{"forestlevels", "icelevels"},
               {"icelevels", "desertlevels"},
               {"foresthard", "icehard"},
               {"icehard", "deserthard"},
               {"desertlevels", ""},
               {"deserthard", ""},
               {"forest", ""},
               {"", ""}};
  for (const auto& c : nexts) {
    EXPECT_EQ(Progress::GetNextWorld(c.from), c.next) << c.from;
  }
  const struct {
    const char* from;
    const char* previous;
  } previous[] = {{"ice", "forest"},         {"desert", "ice"}, {"icehard", "foresthard"},
                  {"deserthard", "icehard"}, {"forest", ""},    {"foresthard", ""},
                  {"icelevels", ""},         {"", ""}};
  for (const auto& c : previous) {
    EXPECT_EQ(Progress::GetPreviousWorld(c.from), c.previous) << c.from;
  }
}

}  // namespace
}  // namespace jelly::progress
