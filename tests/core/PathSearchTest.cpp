#include <vector>

#include "core/UtilsVorbel.h"
#include "support/StageFixture.h"

namespace jelly::test {
namespace {

using T = Node::Types;

struct Expected {
  T type;
  glm::vec3 position;
};

struct PathCase {
  const char* name;
  std::initializer_list<std::string_view> stage;
  int player;
  std::vector<Expected> nodes;
  int movements;
};

void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.name;
}

class PathSearchTest : public StageFixture, public ::testing::WithParamInterface<PathCase> {};

// The plan made by one swipe to the right, node by node.
TEST_P(PathSearchTest, PlansTheSlide) {
  const PathCase& c = GetParam();
  UseLevelController();
  Build(c.stage);
  PlayerMovementManager& player = Player(c.player);
  player.AddForce(UtilsVorbel::right);
  const std::vector<Node>& path = player.Path();
  ASSERT_EQ(path.size(), c.nodes.size()) << Describe(player);
  for (std::size_t i = 0; i < path.size(); ++i) {
    EXPECT_EQ(path[i].Type(), c.nodes[i].type) << "node " << i << ": " << Describe(player);
    EXPECT_TRUE(UtilsVorbel::Equal(path[i].Position(), c.nodes[i].position))
        << "node " << i << ": " << Describe(player);
  }
  EXPECT_EQ(controller.Count("movements"), c.movements);
}

const PathCase kPathCases[] = {
    {"Wall", {"######", "P...#."}, 0, {{T::Normal, {3, 1, 0}}}, 1},
    {"Edge", {"####", "P..."}, 0, {{T::Normal, {3, 1, 0}}}, 1},
    {"PieceAhead", {"#####", "P..I."}, 0, {{T::Obstacle, {2, 1, 0}}, {T::SaveCube, {3, 1, 0}}}, 1},
    {"OtherPlayerAhead",
     {"#####", "P.Q.."},
     0,
     {{T::Obstacle, {1, 1, 0}}, {T::SaveCube, {2, 1, 0}}},
     1},
    {"RampUp",
     {"######", "P.>##.", "......"},
     0,
     {{T::Ramp, {1.5f, 1, 0}}, {T::EndRamp, {2.5f, 2, 0}}, {T::Normal, {4, 2, 0}}},
     1},
    {"RampDown",
     {"######", "##<...", "P....."},
     0,
     {{T::Ramp, {1.5f, 2, 0}}, {T::EndRamp, {2.5f, 1, 0}}, {T::Normal, {5, 1, 0}}},
     1},
    // A search that cannot take a step plans a stop where the piece stands, and is not counted.
    {"BlockedByAWrongWayRampIsNotCounted", {"###", "P<#"}, 0, {{T::Normal, {0, 1, 0}}}, 0},
    // Two ramps in a row join without a stop between them.
    {"TwoRampsInARow",
     {"######", "P.>###", "...>##", "......"},
     0,
     {{T::Ramp, {1.5f, 1, 0}},
      {T::Ramp, {2.5f, 2, 0}},
      {T::EndRamp, {3.5f, 3, 0}},
      {T::Normal, {5, 3, 0}}},
     1},
    {"RampAgainstTheMoveIsAWall", {"#####", "P.<##"}, 0, {{T::Normal, {1, 1, 0}}}, 1},
    {"RampAgainstTheMoveIsAnEdge", {"#####", "##>..", "P...."}, 0, {{T::Normal, {1, 2, 0}}}, 1},
    // Down a ramp into a wall: back up the same ramp, whose EndRamp is replaced.
    {"RampFootBlocked",
     {"#####", "##<#.", "P...."},
     0,
     {{T::Ramp, {1.5f, 2, 0}},
      {T::Ramp, {2.5f, 1, 0}},
      {T::EndRamp, {1.5f, 2, 0}},
      {T::Normal, {0, 2, 0}}},
     1},
    // Spikes do not stop the search: the piece dies when it gets there.
    {"Spikes", {"#####", "P..S."}, 0, {{T::Dead, {3, 1, 0}}, {T::Normal, {4, 1, 0}}}, 1},
    {"SpikesUnderIce",
     {"######", "P..X.."},
     0,
     {{T::Normal, {2, 1, 0}}, {T::Normal, {5, 1, 0}}},
     1},
    {"OwnGoal", {"#####", "P..G."}, 0, {{T::Goal, {3, 1, 0}}}, 1},
    {"OtherPlayersGoal",
     {"#####", "P..H.", "....Q"},
     0,
     {{T::Obstacle, {2, 1, 0}}, {T::SaveCube, {3, 1, 0}}},
     1},
    {"ElevatorAsPlatform",
     {"##M##", "P...."},
     0,
     {{T::Obstacle, {1, 1, 0}}, {T::MobileCube, {1, 1, 0}}, {T::SaveCube, {2, 1, 0}}},
     1},
    {"ElevatorBelowGap",
     {"..M..", "##.##", "P...."},
     0,
     {{T::Obstacle, {1, 2, 0}}, {T::MobileCube, {1, 2, 0}}, {T::SaveCube, {2, 2, 0}}},
     1},
    {"ElevatorAboveGap",
     {"##.##", "P....", ".....", "..M.."},
     0,
     {{T::Obstacle, {1, 1, 0}}, {T::MobileCube, {1, 1, 0}}, {T::SaveCube, {2, 1, 0}}},
     1},
};

// Two ramps whose feet are blocked send the piece back and forth for ever.
TEST_F(StageFixture, EndlessBouncesStopTheSearch) {
  UseLevelController();
  Build({"#####", "#>#<#", "..P.."});
  Player().AddForce(UtilsVorbel::right);
  ASSERT_EQ(Player().Path().size(), 1u) << Describe(Player());
  EXPECT_EQ(Player().Path()[0].Position(), glm::vec3(2, 2, 0));
  EXPECT_TRUE(
      world.log().Contains(LogLevel::Warning, "Path search gave up, the slide never ends: Player"));
  EXPECT_EQ(controller.Count("movements"), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PathSearchTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace jelly::test
