/*
 * Checks the judging of level challenges: whether one is met, and the progress text shown for it.
 * Counted challenges are judged from a LevelInfo alone, with a null snow pointer, while the snow
 * ones need a small world of blocks built by MakeSnow. The tests are mostly tables, and each row
 * starts from a fresh LevelInfo, with a fresh World too for snow, so no row affects the next.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "challenges/CheckStarsLevel.h"
#include "core/LevelInfo.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "objects/SnowMeshCreator.h"
#include "objects/SnowRef.h"

namespace jelly::test {
namespace {

using Type = LevelLogros::LogrosType;

// One row of the table: the challenge type with its target v, a function that fills in the
// counters, and the expected verdict and text. The text is empty for types that show no progress,
// such as GEM.
struct Case {
  const char* name;
  Type type;
  int v;
  std::function<void(LevelInfo&)> counters;
  bool met;
  std::string result;
};

// One counter set to n.
std::function<void(LevelInfo&)> Set(int LevelInfo::*counter, int n) {
  // The captures are copies, because the function is stored in the table and runs after Set has
  // returned.
  return [counter, n](LevelInfo& info) { info.*counter = n; };
}
std::function<void(LevelInfo&)> Time(float seconds) {
  return [seconds](LevelInfo& info) { info.levelTimer = seconds; };
}

// The rows pin down which types are a limit and which want an exact number. With a target of 2, no
// camera turn meets CAMERA_MOVEMENTS_LESS, but CAMERA_MOVEMENTS accepts only 2, and SAND likewise
// fails on 2 or 4 when 3 is asked.
TEST(ChallengeJudgingTest, EveryCountedTypeByItsTable) {
  const auto nothing = [](LevelInfo&) {};
  // The time rows depend on binary floats. 0.125 and 0.375 are held exactly, so they are true ties
  // and round to the even digit, 0.12 and 0.38. 12.345f is held slightly above 12.345, so it shows
  // as 12.35. Whole seconds show no decimals.
  const std::vector<Case> cases{
      {"null", Type::NULL_LOGRO, 0, nothing, false, ""},
      {"gem taken", Type::GEM, 0, [](LevelInfo& i) { i.gemObtained = true; }, true, ""},
      {"gem missed", Type::GEM, 1, nothing, false, ""},
      {"exactly on time", Type::TIMER, 30, Time(30.0f), true, "30 / 30"},
      {"a hundredth late", Type::TIMER, 30, Time(30.01f), false, "30.01 / 30"},
      {"time shown to hundredths", Type::TIMER, 30, Time(12.345f), true, "12.35 / 30"},
      {"half a hundredth down to even", Type::TIMER, 1, Time(0.125f), true, "0.12 / 1"},
      {"half a hundredth up to even", Type::TIMER, 1, Time(0.375f), true, "0.38 / 1"},
      {"moves at the limit", Type::MOVEMENTS, 12, Set(&LevelInfo::movementsCount, 12), true,
       "12 / 12"},
      {"a move too many", Type::MOVEMENTS, 12, Set(&LevelInfo::movementsCount, 13), false,
       "13 / 12"},
      {"no turn is at most two", Type::CAMERA_MOVEMENTS_LESS, 2, nothing, true, "0 / 2"},
      {"two turns are at most two", Type::CAMERA_MOVEMENTS_LESS, 2,
       Set(&LevelInfo::cameraMovementsCount, 2), true, "2 / 2"},
      {"three turns are too many", Type::CAMERA_MOVEMENTS_LESS, 2,
       Set(&LevelInfo::cameraMovementsCount, 3), false, "3 / 2"},
      {"exactly two turns", Type::CAMERA_MOVEMENTS, 2, Set(&LevelInfo::cameraMovementsCount, 2),
       true, "2 / 2"},
      {"one turn is not two", Type::CAMERA_MOVEMENTS, 2, Set(&LevelInfo::cameraMovementsCount, 1),
       false, "1 / 2"},
      {"three turns are not two", Type::CAMERA_MOVEMENTS, 2,
       Set(&LevelInfo::cameraMovementsCount, 3), false, "3 / 2"},
      {"elevators", Type::ELEVATORS, 1, Set(&LevelInfo::elevatorInteractionCount, 2), false,
       "2 / 1"},
      {"arrows", Type::DIRECTIONALS, 3, Set(&LevelInfo::directionalInteractionCount, 3), true,
       "3 / 3"},
      {"teleports", Type::TELEPORTS, 0, Set(&LevelInfo::teleportsCount, 1), false, "1 / 0"},
      {"ice pushes", Type::ICEMOVEMENTS, 4, Set(&LevelInfo::iceMovementsCount, 4), true, "4 / 4"},
      {"ice broken", Type::ICEDESTROYED, 0, Set(&LevelInfo::iceCubeDestroyed, 1), false, "1 / 0"},
      {"stalactites", Type::STALACTITE, 2, Set(&LevelInfo::stalactitesCount, 1), true, "1 / 2"},
      {"laser taps", Type::LASER_ACTIVE, 1, Set(&LevelInfo::laserActiveCount, 2), false, "2 / 1"},
      {"all the sand", Type::ALLSAND, 3, Set(&LevelInfo::sandFall, 3), true, "3 / 3"},
      {"not all the sand", Type::ALLSAND, 3, Set(&LevelInfo::sandFall, 2), false, "2 / 3"},
      {"exactly the sand", Type::SAND, 3, Set(&LevelInfo::sandFall, 3), true, "3 / 3"},
      {"less sand than asked", Type::SAND, 3, Set(&LevelInfo::sandFall, 2), false, "2 / 3"},
      {"more sand than asked", Type::SAND, 3, Set(&LevelInfo::sandFall, 4), false, "4 / 3"},
      {"snow without snow", Type::GROUND_ICE_ALL, 0, nothing, false, "0 / 0"},
      {"snow count without snow", Type::GROUND_ICE_NUMBER, 0, nothing, false, "0 / 0"},
      {"an unknown type", static_cast<Type>(17), 0, nothing, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelInfo info;
    c.counters(info);
    // The null snow pointer is also what the two snow rows test: without snow they are not met,
    // even at a target of 0, and the text is "0 / 0".
    EXPECT_EQ(CheckStarsLevel::LogroMet(c.type, c.v, info, nullptr), c.met);
    EXPECT_EQ(CheckStarsLevel::LogroResult(c.type, c.v, info, nullptr), c.result);
  }
}

// CAMERA_MOVEMENTS and ALLSAND are not in the list because they read the same counters as
// CAMERA_MOVEMENTS_LESS and SAND, so a pair sharing a counter would break the rule of one failure
// per counter. A new type with its own counter belongs here.
TEST(ChallengeJudgingTest, EachCounterFeedsOnlyItsOwnType) {
  // Every counted type set one over its target of 0, all others zero: only that one fails.
  const std::vector<std::pair<Type, int LevelInfo::*>> counters{
      {Type::MOVEMENTS, &LevelInfo::movementsCount},
      {Type::CAMERA_MOVEMENTS_LESS, &LevelInfo::cameraMovementsCount},
      {Type::ELEVATORS, &LevelInfo::elevatorInteractionCount},
      {Type::DIRECTIONALS, &LevelInfo::directionalInteractionCount},
      {Type::TELEPORTS, &LevelInfo::teleportsCount},
      {Type::ICEMOVEMENTS, &LevelInfo::iceMovementsCount},
      {Type::ICEDESTROYED, &LevelInfo::iceCubeDestroyed},
      {Type::STALACTITE, &LevelInfo::stalactitesCount},
      {Type::LASER_ACTIVE, &LevelInfo::laserActiveCount},
      {Type::SAND, &LevelInfo::sandFall},
  };
  for (const auto& [set, counter] : counters) {
    LevelInfo info;
    info.*counter = 1;
    for (const auto& [judged, unused] : counters) {
      SCOPED_TRACE(std::to_string(static_cast<int>(set)) + " judged as " +
                   std::to_string(static_cast<int>(judged)));
      // With ten entries this judges a hundred pairs. SAND wants an exact number, yet it fits the
      // scheme: 0 of 0 is met and 1 of 0 is not.
      EXPECT_EQ(CheckStarsLevel::LogroMet(judged, 0, info, nullptr) ? 0 : 1, judged == set ? 1 : 0);
    }
  }
}

// A coverage of `blocks` snow blocks in a row, the first `trodden` of them trodden, the goal
// over the last.
SnowMeshCreator& MakeSnow(World& world, int blocks, int trodden) {
  world.log().SetEcho(false);
  GameObject& root = world.CreateObject("Snow");
  // The blocks stand one unit apart from x = 0, so a block's x is also its index in the row.
  for (int i = 0; i < blocks; ++i) {
    GameObject& block = world.CreateObject("Block", &root.transform());
    block.transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    block.AddComponent<SnowRef>();
  }
  world.CreateObject("GoalCube")
      .transform()
      .SetPosition({static_cast<float>(blocks - 1), 1.0f, 0.0f});
  // Added last, once the blocks and the goal exist, since CurrentSnow is read straight after it
  // with no world step between.
  SnowMeshCreator& snow = root.AddComponent<SnowMeshCreator>();
  for (SnowRef* block : snow.CurrentSnow()) {
    // The resetable flag is what marks a block as trodden here. With trodden at 3 the blocks at x
    // = 0, 1 and 2 get it and the one at x = 3 does not.
    block->SetResetable(block->transform().position().x < static_cast<float>(trodden));
  }
  return snow;
}

// The block under the goal is allowed for. With 4 blocks and 3 trodden the text already says 4,
// and GROUND_ICE_ALL is met with that one block left or none. GROUND_ICE_NUMBER wants exactly v
// blocks left besides the goal's: with v at 2, 5 blocks and 2 trodden leave 3, which is 2 and the
// goal's. With nothing left, a target of 0 is not met.
TEST(ChallengeJudgingTest, SnowTypesCountTheUntroddenBlocks) {
  struct SnowCase {
    const char* name;
    Type type;
    int v;
    int blocks;
    int trodden;
    bool met;
    std::string result;
  };
  const std::vector<SnowCase> cases{
      {"all trodden but the goal's", Type::GROUND_ICE_ALL, 0, 4, 3, true, "4 / 4"},
      {"one more left", Type::GROUND_ICE_ALL, 0, 4, 2, false, "3 / 4"},
      {"target 0: only the goal's block left", Type::GROUND_ICE_NUMBER, 0, 4, 3, true, "4 / 0"},
      {"target 0: two left", Type::GROUND_ICE_NUMBER, 0, 4, 2, false, "3 / 0"},
      {"target 2", Type::GROUND_ICE_NUMBER, 2, 5, 2, true, "3 / 2"},
      {"all trodden, the goal's too", Type::GROUND_ICE_ALL, 0, 4, 4, true, "4 / 4"},
      {"target 0: none left", Type::GROUND_ICE_NUMBER, 0, 4, 4, false, "4 / 0"},
  };
  for (const SnowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row keeps the blocks and goal of the row before out of the count.
    World world;
    const SnowMeshCreator& snow = MakeSnow(world, c.blocks, c.trodden);
    const LevelInfo info;
    EXPECT_EQ(CheckStarsLevel::LogroMet(c.type, c.v, info, &snow), c.met);
    EXPECT_EQ(CheckStarsLevel::LogroResult(c.type, c.v, info, &snow), c.result);
  }
}

}  // namespace
}  // namespace jelly::test
