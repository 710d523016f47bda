#include <vector>

#include "core/LevelSwitches.h"
#include "core/UtilsVorbel.h"
#include "support/StageFixture.h"

namespace jelly::test {
namespace {

struct SlideCase {
  const char* name;
  std::initializer_list<std::string_view> stage;
  std::vector<glm::vec3> players;  // where each player comes to rest, in stage order
  std::vector<glm::vec3> ice;      // where each ice cube comes to rest, in stage order
  int movements;
  int iceMovements;
};

void PrintTo(const SlideCase& c, std::ostream* os) {
  *os << c.name;
}

class SlideTest : public StageFixture, public ::testing::WithParamInterface<SlideCase> {};

// The first player swipes right; the whole move runs until everything rests.
TEST_P(SlideTest, ComesToRest) {
  const SlideCase& c = GetParam();
  UseLevelController();
  Build(c.stage);
  Move(Player(0), UtilsVorbel::right);
  ASSERT_EQ(players.size(), c.players.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    const glm::vec3 at = players[i]->transform().position();
    EXPECT_TRUE(UtilsVorbel::Equal(at, c.players[i]))
        << "player " << i << " at " << at.x << "," << at.y << "," << at.z;
  }
  ASSERT_EQ(iceCubes.size(), c.ice.size());
  for (std::size_t i = 0; i < iceCubes.size(); ++i) {
    const glm::vec3 at = iceCubes[i]->transform().position();
    EXPECT_TRUE(UtilsVorbel::Equal(at, c.ice[i]))
        << "ice " << i << " at " << at.x << "," << at.y << "," << at.z;
  }
  EXPECT_EQ(controller.Count("movements"), c.movements);
  EXPECT_EQ(controller.Count("iceMovements"), c.iceMovements);
  EXPECT_TRUE(world.context().Get<LevelSwitches>().enableMobileCubes);
}

const SlideCase kSlides[] = {
    {"Wall", {"######", "P...#."}, {{3, 1, 0}}, {}, 1, 0},
    {"Edge", {"####", "P..."}, {{3, 1, 0}}, {}, 1, 0},
    {"RampUp", {"######", "P.>##.", "......"}, {{4, 2, 0}}, {}, 1, 0},
    {"RampDown", {"######", "##<...", "P....."}, {{5, 1, 0}}, {}, 1, 0},
    {"RampFootBlockedBouncesBack", {"#####", "##<#.", "P...."}, {{0, 2, 0}}, {}, 1, 0},
    {"TwoRampsInARow", {"######", "P.>###", "...>##", "......"}, {{5, 3, 0}}, {}, 1, 0},
    // Planning the way back down counts as a move of its own.
    {"WallRightAfterTheRampTopSendsBackDown", {"#####", "P.>#.", "...#."}, {{0, 1, 0}}, {}, 2, 0},
    // A piece right at the top of the ramp is pushed on, and the player follows it one cell.
    {"PieceAtTheRampTopIsPushedOn", {"######", "P.>###", "...I.."}, {{3, 2, 0}}, {{5, 2, 0}}, 1, 0},
    // The own goal right at the ramp top is entered in the same move; a partner's is a wall.
    {"OwnGoalAtTheRampTop", {"######", "P.>##.", "...G.."}, {{3, 2, 0}}, {}, 1, 0},
    {"PartnersGoalAtTheRampTop", {"######", "P.>##.", "...H.."}, {{0, 1, 0}}, {}, 2, 0},
    {"OwnGoal", {"#####", "P..G."}, {{3, 1, 0}}, {}, 1, 0},
    {"PushIce", {"######", "P.I..#"}, {{1, 1, 0}}, {{4, 1, 0}}, 1, 1},
    {"PushIceAgainstWallDoesNotCount", {"#####", "P.I#."}, {{1, 1, 0}}, {{2, 1, 0}}, 1, 0},
    {"IceStopsBeforeRampUp", {"#######", "P.I..>#", "......."}, {{1, 1, 0}}, {{4, 1, 0}}, 1, 1},
    {"IceStopsBeforeRampDown", {"#######", "#####<.", "P.I...."}, {{1, 2, 0}}, {{4, 2, 0}}, 1, 1},
    {"StackRidesOnPushedCube",
     {"######", "P.I...", "..I...", "..I..."},
     {{1, 1, 0}},
     {{5, 1, 0}, {5, 2, 0}, {5, 3, 0}},
     1,
     1},
    // The top cube cannot step ahead, so the lowest one that can is pushed and carries it.
    {"TopOfStackPushesTheLowest",
     {"######", "..I...", ".#I...", ".PI..."},
     {{1, 3, 0}},
     {{5, 1, 0}, {5, 2, 0}, {5, 3, 0}},
     1,
     0},
    // The player rides the cube it pushes from above, and slides on when the cube stops.
    {"RiderSlidesOnWithoutExtraMove",
     {"######", "#I...#", "P....."},
     {{5, 2, 0}},
     {{4, 1, 0}},
     1,
     1},
    {"ElevatorAtLevelIsACheckpoint", {"##M###", "P....."}, {{5, 1, 0}}, {}, 1, 0},
    {"ElevatorOffLevelIsWaitedFor", {"..M..", "##.##", "P...."}, {{1, 2, 0}}, {}, 1, 0},
    {"IceFillingAHoleIsCrossed", {"######", "##I###", "P....."}, {{5, 2, 0}}, {{2, 1, 0}}, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Moves, SlideTest, ::testing::ValuesIn(kSlides),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace jelly::test
