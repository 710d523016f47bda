/*
 * Sends elevators between their two end positions and checks where they stop, whom they take along
 * and what turns them back. The tests place elevators with a start, an end and a colour number,
 * start them with ChangeState(), run frames and compare positions and states. A start moves all
 * elevators of the same colour, so tests that need two independent ones give them different
 * numbers. The last test goes through the level controller and taps the block instead.
 */
#include <string>
#include <vector>

#include "ElevatorTestStage.h"
#include "support/LevelManagerStage.h"

namespace jelly::test {
namespace {

using ElevatorState = MobileCube::E_POSITIONS;

class ElevatorTest : public ElevatorStage {};

// The entries of ids and moves belong together by index, one per elevator, and tapped is an index
// into the same list.
struct GroupCase {
  const char* name;
  std::vector<int> ids;
  std::size_t tapped;
  std::vector<bool> moves;
};

class ElevatorGroups : public ElevatorStage, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(ElevatorGroups, ATapMovesTheWholeColourGroup) {
  const GroupCase& c = GetParam();
  std::vector<MobileCube*> elevators;
  for (std::size_t i = 0; i < c.ids.size(); ++i) {
    // Leaves an empty cell between neighbours, so that the columns do not get in each other's way.
    const float x = 2.0f * static_cast<float>(i);
    elevators.push_back(&Elevator({x, 0, 0}, {x, 2, 0}, c.ids[i]));
  }
  Step(1);
  elevators[c.tapped]->ChangeState();
  Run();
  for (std::size_t i = 0; i < elevators.size(); ++i) {
    EXPECT_NEAR(At(*elevators[i]).y, c.moves[i] ? 2.0f : 0.0f, 1e-3f) << "elevator " << i;
    EXPECT_EQ(elevators[i]->State(), c.moves[i] ? ElevatorState::END : ElevatorState::START)
        << "elevator " << i;
  }
  // The sound belongs to the tap, not to the elevator: a group of three still plays it once.
  EXPECT_EQ(Played("AudioEvents/InteractFx"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ElevatorGroups,
    ::testing::Values(GroupCase{"GroupZeroIsAGroup", {0, 0, 0}, 1, {true, true, true}},
                      GroupCase{"OnlyTheTappedColour", {1, 2, 1, 0}, 0, {true, false, true, false}},
                      GroupCase{"UngroupedMoveTogether", {3, 0, 0}, 1, {false, true, true}},
                      GroupCase{"Alone", {4}, 0, {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElevatorTest, ChangingColourRelinks) {
  MobileCube& a = Elevator({0, 0, 0}, {0, 2, 0}, 1);
  MobileCube& b = Elevator({2, 0, 0}, {2, 2, 0}, 1);
  Step(1);
  // The list holds the other elevators of the colour, not the elevator itself.
  ASSERT_EQ(a.LinkedCubes(), std::vector<MobileCube*>{&b});
  b.SetID(2);
  // Each elevator keeps its own list, so both have to search again after the colour of one has
  // changed.
  b.searchLinkedCubes();
  a.searchLinkedCubes();
  EXPECT_TRUE(a.LinkedCubes().empty());
  EXPECT_TRUE(b.LinkedCubes().empty());
}

TEST_F(ElevatorTest, ATapWhileMovingTurnsTheGroupBackAndAResetPutsItHome) {
  MobileCube& a = Elevator({0, 0, 0}, {0, 3, 0});
  MobileCube& b = Elevator({2, 1, 0}, {2, 4, 0});
  UseLevelController();
  Step(1);
  a.ChangeState();
  Step(20);
  EXPECT_TRUE(a.OnMove());
  // The tap goes to the other member of the group this time, and both turn back. They return to
  // their own origins, at heights 0 and 1.
  b.ChangeState();
  EXPECT_TRUE(a.OnOrigen());
  EXPECT_TRUE(b.OnOrigen());
  Run();
  EXPECT_THAT(At(a), NearVec(glm::vec3(0, 0, 0)));
  EXPECT_THAT(At(b), NearVec(glm::vec3(2, 1, 0)));

  a.ChangeState();
  Step(10);
  // Repeating the level in mid-travel puts the elevator home at once; no frame runs before the
  // checks.
  controller.RepeatLevel();
  EXPECT_THAT(At(a), NearVec(glm::vec3(0, 0, 0)));
  EXPECT_EQ(a.State(), ElevatorState::START);
  EXPECT_FALSE(a.OnMove());
}

TEST_F(ElevatorTest, LandingOnThePlayerTurnsBackAndSquashesIt) {
  Build({"###|###|###", "...|.P.|..."});
  UseLevelController();
  // Sits on the player's parent object and counts the squashes that arrive there.
  CountingJoint& body = Player().transform().parent()->gameObject().AddComponent<CountingJoint>();
  // The end position is the player's own cell, so the elevator cannot arrive and has to turn back
  // on the way down.
  MobileCube& elevator = Elevator({1, 4, 1}, {1, 1, 1});
  Step(1);
  elevator.ChangeState();
  Run();
  EXPECT_THAT(At(elevator), NearVec(glm::vec3(1, 4, 1)));
  EXPECT_EQ(elevator.State(), ElevatorState::START);
  EXPECT_EQ(body.smashes, 1);
  EXPECT_EQ(Played("AudioEvents/InteractFx"), 2) << "the tap and one turn back";
  EXPECT_THAT(At(Player()), NearVec(glm::vec3(1, 1, 1)));
  EXPECT_EQ(controller.repeats, 0) << "squashed, not killed";
}

TEST_F(ElevatorTest, ComingDownOntoARisingElevatorStopsWhereItIs) {
  // Both share one column and have different colours, so each needs its own start. At equal speeds
  // they would meet with the upper one at 2.5 and the lower one at 1.5.
  MobileCube& high = Elevator({0, 4, 0}, {0, 0, 0}, 1);
  MobileCube& low = Elevator({0, 0, 0}, {0, 5, 0}, 2);
  Step(1);
  high.ChangeState();
  low.ChangeState();
  Run();
  EXPECT_GT(At(high).y, 2.0f);
  // The place where it stopped has become its destination, so it does not go on towards y = 0.
  EXPECT_THAT(high.Destination(), NearVec(At(high)));
  // The rising one comes to rest right under it.
  EXPECT_THAT(At(low), NearVec(At(high) - UtilsVorbel::up));
}

struct StopCase {
  const char* name;
  glm::vec3 origin, end, block;
  glm::vec3 expected;
};

class ElevatorStops : public ElevatorStage, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ElevatorStops, StopsNextToTheBlockInItsWay) {
  const StopCase& c = GetParam();
  Spawn("Prefabs/Editor/Ground_Forest", c.block);
  MobileCube& elevator = Elevator(c.origin, c.end);
  Step(1);
  elevator.ChangeState();
  Run();
  EXPECT_THAT(At(elevator), NearVec(c.expected));
}

// A ceiling at y = 3 stops the rise at 2 instead of 4, and a floor at y = 1 stops the descent at 2
// instead of 0. The block at x = 2 is outside the column, so that elevator makes its full way to
// 3.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ElevatorStops,
    ::testing::Values(StopCase{"UnderACeiling", {1, 0, 1}, {1, 4, 1}, {1, 3, 1}, {1, 2, 1}},
                      StopCase{"OnAFloor", {1, 4, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}},
                      StopCase{"ClearOfASideBlock", {1, 0, 1}, {1, 3, 1}, {2, 2, 1}, {1, 3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RiderCase {
  const char* name;
  const char* pieces;
};

class ElevatorRiders : public ElevatorStage, public ::testing::WithParamInterface<RiderCase> {};

TEST_P(ElevatorRiders, ARiderIsCarriedBothWaysAndLetGoOnArrival) {
  // The elevator fills the gap in the middle of the floor, so the piece at (1, 1, 1) stands on it.
  MobileCube& elevator = Elevator({1, 0, 1}, {1, 2, 1});
  Build({"###|#.#|###", GetParam().pieces});
  // Both branches are cast to the common base, because the conditional operator needs one type. A
  // layout without a player is the ice cube case.
  MobileObjectManager& piece = players.empty() ? static_cast<MobileObjectManager&>(Ice())
                                               : static_cast<MobileObjectManager&>(Player());
  elevator.ChangeState();
  Step(10);
  // During the ride the piece is a child of the elevator and so moves with it; on arrival it goes
  // back to its own container.
  EXPECT_EQ(piece.transform().parent(), &elevator.transform());
  EXPECT_THAT(At(piece), NearVec(At(elevator) + UtilsVorbel::up));
  EXPECT_FALSE(piece.AddForce(UtilsVorbel::right)) << "no move starts from a moving elevator";
  Run();
  EXPECT_THAT(At(elevator), NearVec(glm::vec3(1, 2, 1)));
  EXPECT_THAT(At(piece), NearVec(glm::vec3(1, 3, 1)));
  EXPECT_EQ(piece.transform().parent(), piece.Container());

  elevator.ChangeState();
  Run();
  EXPECT_THAT(At(piece), NearVec(glm::vec3(1, 1, 1)));
  EXPECT_EQ(piece.transform().parent(), piece.Container());
}

INSTANTIATE_TEST_SUITE_P(Pieces, ElevatorRiders,
                         ::testing::Values(RiderCase{"Player", "...|.P.|..."},
                                           RiderCase{"IceCube", "...|.I.|..."}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level controller's tap reaches the real elevator.
class ElevatorTaps : public ::testing::Test, public LevelStage {
 protected:
  ElevatorTaps() { RegisterElevatorDoorTemplates(world.templates()); }
};

TEST_F(ElevatorTaps, TappingTheElevatorMovesIt) {
  GameObject& block = *world.Instantiate("Prefabs/Editor/MobileCube", {2, 0, 2});
  MobileCube& elevator = *block.GetComponent<MobileCube>();
  // The block sits in the floor gap at (2, 0, 2) and travels a single unit, which the 40 frames
  // below are enough for.
  elevator.SetTravel({2, 0, 2}, {2, 1, 2});
  Build({"#####|#####|##.##|#####|#####"});
  TapBlock({2, 0, 2});
  Frames(40);
  EXPECT_THAT(At(elevator), NearVec(glm::vec3(2, 1, 2)));
  EXPECT_EQ(Info().GetElevatorsInteracted(), 1);
}

}  // namespace
}  // namespace jelly::test
