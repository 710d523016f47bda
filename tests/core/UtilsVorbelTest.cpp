/*
 * Pins down the grid, direction and level-label helpers of UtilsVorbel with tables of worked
 * values. The grid origin lives in a World's context, where LevelOrigin writes it and one form of
 * Round reads it, so the tests on it make fresh worlds. The other helpers are called without a
 * world.
 */
#include <gtest/gtest.h>

#include "core/UtilsVorbel.h"
#include "engine/World.h"

namespace jelly {
namespace {

struct RoundCase {
  glm::vec3 value;
  glm::vec3 origin;
  glm::vec3 expected;
};

TEST(UtilsVorbelTest, RoundSnapsOntoTheWorldsGrid) {
  const RoundCase cases[] = {
      {{2.5f, 1.0f, -3.5f}, {0, 0, 0}, {2, 1, -3}},
      {{2.5f, 1.0f, -3.5f}, {0.5f, 0, 0.5f}, {2.5f, 1, -3.5f}},
      {{2.7f, -0.7f, 0.49f}, {0, 0, 0}, {3, -1, 0}},
      {{2.3f, 2.0f, -2.7f}, {0.5f, 0.5f, 0.5f}, {2.5f, 2.0f, -2.5f}},
  };
  for (const RoundCase& c : cases) {
    World world;
    // The three whole cells added here must change nothing, since just the fraction of the origin
    // is kept. That is why both forms of Round have to agree.
    UtilsVorbel::LevelOrigin(world, c.origin + glm::vec3(3.0f));
    EXPECT_EQ(UtilsVorbel::Round(world, c.value), c.expected);
    EXPECT_EQ(UtilsVorbel::Round(c.value, c.origin), c.expected);
  }
}

TEST(UtilsVorbelTest, LevelOriginKeepsOnlyTheFraction) {
  World a;
  World b;
  UtilsVorbel::LevelOrigin(a, {-2.5f, 7.0f, 3.25f});
  EXPECT_EQ(a.context().Get<UtilsVorbel::Origin>().origin, glm::vec3(0.5f, 0.0f, 0.25f));
  // Each world has its own origin.
  EXPECT_EQ(b.context().Get<UtilsVorbel::Origin>().origin, glm::vec3(0.0f));
}

TEST(UtilsVorbelTest, RoundValue) {
  struct Case {
    float value, seed, expected;
  };
  // A whole value stays whatever the seed: 2.0 with seed 0.5 is still 2.0. Otherwise the seed sets
  // the place within the cell, so 2.2 and 2.7 both give 2.5. With seed 0 the nearest whole number
  // wins and a half goes towards zero: 2.5 gives 2, -2.5 gives -2.
  const Case cases[] = {{2.0f, 0.5f, 2.0f},   {2.2f, 0.5f, 2.5f},   {2.7f, 0.5f, 2.5f},
                        {-2.2f, 0.5f, -2.5f}, {-0.7f, 0.0f, -1.0f}, {2.5f, 0.0f, 2.0f},
                        {-2.5f, 0.0f, -2.0f}, {2.51f, 0.0f, 3.0f},  {4.0f, 0.25f, 4.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(UtilsVorbel::RoundValue(c.value, c.seed), c.expected)
        << c.value << " with seed " << c.seed;
  }
}

TEST(UtilsVorbelTest, DirectionsBothWays) {
  const glm::vec3 vectors[] = {UtilsVorbel::forward, UtilsVorbel::right, UtilsVorbel::back,
                               UtilsVorbel::left};
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(UtilsVorbel::GetDirection(d), vectors[d]);
    EXPECT_EQ(UtilsVorbel::GetDirection(vectors[d]), d);
  }
  for (int outside : {static_cast<int>(UtilsVorbel::MAX), -1, 5, 99}) {
    EXPECT_EQ(UtilsVorbel::GetDirection(outside), UtilsVorbel::zero);
  }
  // A diagonal, a zero and a vertical vector match none of the four directions, which MAX reports.
  for (const glm::vec3& v : {glm::vec3(1, 0, 1), glm::vec3(0), glm::vec3(0, 1, 0)}) {
    EXPECT_EQ(UtilsVorbel::GetDirection(v), UtilsVorbel::MAX);
  }
}

TEST(UtilsVorbelTest, GetLevelNumbre) {
  // Ice numbers go on after 24 and desert ones after 48, so icelevels_3 is 24 + 3 = 27. The hard
  // sets use the same offsets behind a "1-", and an unknown set keeps its own number.
  const std::pair<const char*, const char*> cases[] = {
      {"foresthard_1", "1-1"},  {"forestlevels_24", "24"}, {"icelevels_1", "25"},
      {"icelevels_3", "27"},    {"deserthard_5", "1-53"},  {"desertlevels_2", "50"},
      {"somethingelse_7", "7"}, {"icehard_10", "1-34"},
  };
  for (const auto& [name, label] : cases) {
    EXPECT_EQ(UtilsVorbel::GetLevelNumbre(name), label) << name;
  }
}

}  // namespace
}  // namespace jelly
