/*
 * Drives stone doors up and down in a stage and checks what they carry, what holds them back and
 * how they keep their resting place. Activate and Desactive change the colour at once, while the
 * movement takes frames, so the tests read the colour directly and call Run before they read final
 * positions. The elevator tests cover a door that lifts its load, one that stays low under a load
 * that will not move, and one that waits above an occupied cell.
 */
#include "ElevatorTestStage.h"
#include "core/InputManager.h"

namespace jelly::test {
namespace {

using State = StoneDoor::E_POSITIONS;

class StoneDoorTest : public ElevatorStage {
 protected:
  const glm::vec4& Colour(const Component& c) {
    return c.gameObject().GetComponent<MeshRenderer>()->color();
  }
};

TEST_F(StoneDoorTest, ARiderGoesUpAndDownWithTheDoor) {
  StoneDoor& door = Door({1, 0, 1}, 3);
  Build({"###|#.#|###", "...|.P.|..."});
  PlayerMovementManager& player = Player();

  door.Activate();
  EXPECT_EQ(Colour(door), ColourIds::Active()[3]);
  Step(10);
  EXPECT_TRUE(door.OnMove());
  EXPECT_TRUE(door.MovingUP());
  // While the door moves, the rider is a child of its transform and so travels with it; once the
  // door stops, the rider must be back under its own container.
  EXPECT_EQ(player.transform().parent(), &door.transform());
  EXPECT_THAT(At(player), NearVec(At(door) + UtilsVorbel::up));
  Run();
  EXPECT_THAT(At(door), NearVec(glm::vec3(1, 1, 1)));
  EXPECT_THAT(At(player), NearVec(glm::vec3(1, 2, 1)));
  EXPECT_EQ(player.transform().parent(), player.Container());

  door.Desactive();
  EXPECT_EQ(Colour(door), ColourIds::Idle()[3]);
  Step(5);
  EXPECT_EQ(player.transform().parent(), &door.transform());
  Run();
  EXPECT_TRUE(door.OnOrigen());
  EXPECT_THAT(At(player), NearVec(glm::vec3(1, 1, 1)));
  EXPECT_EQ(player.transform().parent(), player.Container());
}

TEST_F(StoneDoorTest, AnElevatorRestingOnTheDoorIsLiftedAndLowered) {
  StoneDoor& door = Door({1, 0, 1});
  MobileCube& elevator = Elevator({1, 1, 1}, {1, 3, 1});
  Step(1);
  door.Activate();
  Run();
  EXPECT_THAT(At(door), NearVec(glm::vec3(1, 1, 1)));
  EXPECT_THAT(At(elevator), NearVec(glm::vec3(1, 2, 1)));
  door.Desactive();
  Run();
  EXPECT_THAT(At(door), NearVec(glm::vec3(1, 0, 1)));
  EXPECT_THAT(At(elevator), NearVec(glm::vec3(1, 1, 1)));
}

TEST_F(StoneDoorTest, ADoorUnderAnElevatorThatRefusesShowsRaisedButStays) {
  StoneDoor& door = Door({1, 0, 1}, 2);
  MobileCube& elevator = Elevator({1, 1, 1}, {1, 3, 1});
  // The piece on the elevator holds it down.
  Build({"###|#.#|###", "", "...|.P.|..."});
  // State and colour change although the elevator, held down by the player, refuses to rise; the
  // positions below show that the door never moved.
  door.Activate();
  EXPECT_EQ(door.State(), State::END);
  EXPECT_EQ(Colour(door), ColourIds::Active()[2]);
  EXPECT_FALSE(door.OnMove());
  Run();
  EXPECT_THAT(At(door), NearVec(glm::vec3(1, 0, 1)));
  EXPECT_THAT(At(elevator), NearVec(glm::vec3(1, 1, 1)));
  EXPECT_THAT(At(Player()), NearVec(glm::vec3(1, 2, 1)));
}

TEST_F(StoneDoorTest, ALoweringDoorWaitsForTheElevatorUnderIt) {
  StoneDoor& door = Door({1, 2, 1});
  Step(1);
  door.Activate();
  Run();
  // The elevator is put into the cell y = 2 that the raised door, now at 3, has to come back to.
  // The door stays up until ChangeState sends the elevator down to 0.
  MobileCube& elevator = Elevator({1, 2, 1}, {1, 0, 1});
  Step(1);
  door.Desactive();
  Step(30);
  EXPECT_THAT(At(door), NearVec(glm::vec3(1, 3, 1)));
  elevator.ChangeState();
  Run();
  EXPECT_THAT(At(elevator), NearVec(glm::vec3(1, 0, 1)));
  EXPECT_THAT(At(door), NearVec(glm::vec3(1, 2, 1)));
}

TEST_F(StoneDoorTest, RecalculateFollowsTheMovedDoor) {
  StoneDoor& lowered = Door({0, 0, 0});
  StoneDoor& raised = Door({2, 0, 0});
  Step(1);
  raised.Activate();
  Run();
  for (StoneDoor* d : {&lowered, &raised}) {
    d->transform().Translate({0, 0, 3});
    // Recalculate gets the same offset the transform was just moved by. The raised door stands at
    // y = 1, yet its origin must come out as its lowered place, (2, 0, 3).
    d->Recalculate({0, 0, 3});
    EXPECT_FALSE(d->OnMove());
  }
  EXPECT_EQ(lowered.OriginPosition(), glm::vec3(0, 0, 3));
  EXPECT_EQ(raised.OriginPosition(), glm::vec3(2, 0, 3));
}

// The K key moves doors in developer builds only.
TEST_F(StoneDoorTest, TheDeveloperKeyIsOffInTheShippedGame) {
  StoneDoor& door = Door({0, 0, 0});
  InputFrame& input = InputManager::Connect(world);
  Step(1);
  input.keys.pressed[static_cast<std::size_t>(Key::K)] = true;
  Step(1);
  EXPECT_EQ(door.State(), StoneDoor::kDeveloperKeys ? State::END : State::START);
  input.keys.released[static_cast<std::size_t>(Key::K)] = true;
  Step(1);
  EXPECT_EQ(door.State(), State::START);
}

}  // namespace
}  // namespace jelly::test
