// Pieces on elevators and stone doors: a restart puts every carrier and piece back as the level
// began, whichever resets first; plates with a piece on them from the start are pressed again;
// riders stop under ceilings and stay on top of their carriers; a stalactite lands on the grid.
#include <cmath>
#include <string>

#include "ElevatorTestStage.h"
#include "engine/physics/Collider.h"
#include "objects/SandStalactiteSnowTemplates.h"
#include "objects/StalactiteCube.h"

namespace jelly::test {
namespace {

enum class Carrier { Door, Elevator };

struct RestartCase {
  std::string name;
  Carrier carrier;
  // The ice cube is created, and so reset, before its carrier.
  bool iceFirst;
};

class CarriedIceRestart : public ElevatorStage, public ::testing::WithParamInterface<RestartCase> {
 protected:
  void BuildStage() {
    if (GetParam().iceFirst) {
      Build({"#.#|###", ".I.|P.."});
    }
    if (GetParam().carrier == Carrier::Door) {
      door = &Door({1, 0, 0});
    } else {
      elevator = &Elevator({1, 0, 0}, {1, 3, 0});
    }
    if (!GetParam().iceFirst) {
      Build({"#.#|###", ".I.|P.."});
    }
    UseLevelController();
    Step(1);
  }
  StoneDoor* door = nullptr;
  MobileCube* elevator = nullptr;
};

TEST_P(CarriedIceRestart, TheIceIsBackOnItsCarrierAtTheStart) {
  BuildStage();
  IceCubeMovementManager& ice = Ice();
  if (door != nullptr) {
    // Raised with the cube on it, then the restart.
    door->Activate();
    Run();
    EXPECT_THAT(At(ice), NearVec(glm::vec3(1, 2, 0)));
  } else {
    // Half-way up with the cube riding.
    elevator->ChangeState();
    Step(20);
    EXPECT_EQ(ice.transform().parent(), &elevator->transform());
  }
  controller.RepeatLevel();
  EXPECT_THAT(At(ice), NearVec(glm::vec3(1, 1, 0)));
  EXPECT_EQ(ice.transform().parent(), ice.Container());
  Step(60);
  EXPECT_THAT(At(ice), NearVec(glm::vec3(1, 1, 0)));
  const Component& carrier = door != nullptr ? static_cast<const Component&>(*door) : *elevator;
  EXPECT_THAT(At(carrier), NearVec(glm::vec3(1, 0, 0)));
  EXPECT_FALSE(AnyCarrierMoving());
}

INSTANTIATE_TEST_SUITE_P(Orders, CarriedIceRestart,
                         ::testing::Values(RestartCase{"DoorIceFirst", Carrier::Door, true},
                                           RestartCase{"DoorFirst", Carrier::Door, false},
                                           RestartCase{"ElevatorIceFirst", Carrier::Elevator, true},
                                           RestartCase{"ElevatorFirst", Carrier::Elevator, false}),
                         [](const auto& info) { return info.param.name; });

struct PlateCase {
  std::string name;
  std::string path;
};

class PressedFromTheStart : public ElevatorStage,
                            public ::testing::WithParamInterface<PlateCase> {};

// Whatever rests on a plate when the level begins presses it again after every restart.
TEST_P(PressedFromTheStart, ThePlateIsPressedAgainAfterARestart) {
  Button& plate = PlateAt({0, 1, 0}, 2, GetParam().path);
  StoneDoor& door = Door({2, 0, 0}, 2);
  Build({"##.", "I.."});
  UseLevelController();
  Run();
  ASSERT_TRUE(plate.Pressed());
  EXPECT_THAT(At(door), NearVec(glm::vec3(2, 1, 0)));
  controller.RepeatLevel();
  EXPECT_FALSE(plate.Pressed());
  EXPECT_THAT(At(door), NearVec(glm::vec3(2, 0, 0)));
  Run();
  EXPECT_TRUE(plate.Pressed());
  EXPECT_THAT(At(door), NearVec(glm::vec3(2, 1, 0)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PressedFromTheStart,
                         ::testing::Values(PlateCase{"Latching", "Prefabs/Editor/Button"},
                                           PlateCase{"Held", "Prefabs/Editor/ButtonPulse"},
                                           PlateCase{"Switch", "Prefabs/Editor/ButtonSwitch"}),
                         [](const auto& info) { return info.param.name; });

struct CeilingCase {
  std::string name;
  const char* rider;
  // The elevator's end, and the ceiling over the column.
  float end;
  float ceiling;
  float stopsAt;
};

class RiderUnderACeiling : public ElevatorStage,
                           public ::testing::WithParamInterface<CeilingCase> {};

// The rider's head meets the ceiling: the elevator stops a cell lower than it would alone.
TEST_P(RiderUnderACeiling, TheElevatorStopsWithTheRiderUnderIt) {
  const CeilingCase& c = GetParam();
  MobileCube& elevator = Elevator({1, 0, 0}, {1, c.end, 0});
  AddBlock("GroundMesh", {1, c.ceiling, 0});
  Build({"#.#", std::string(".") + c.rider + "."});
  Step(1);
  elevator.ChangeState();
  Run();
  EXPECT_THAT(At(elevator), NearVec(glm::vec3(1, c.stopsAt, 0)));
  const MobileObjectManager& rider = c.rider[0] == 'P'
                                         ? static_cast<const MobileObjectManager&>(Player())
                                         : static_cast<const MobileObjectManager&>(Ice());
  EXPECT_THAT(At(rider), NearVec(glm::vec3(1, c.stopsAt + 1.0f, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Riders, RiderUnderACeiling,
    ::testing::Values(CeilingCase{"PlayerUnderLowCeiling", "P", 4.0f, 3.0f, 1.0f},
                      CeilingCase{"IceUnderHighCeiling", "I", 4.0f, 4.0f, 2.0f},
                      CeilingCase{"CeilingOutOfReach", "P", 2.0f, 5.0f, 2.0f}),
    [](const auto& info) { return info.param.name; });

class RiderOnAMovingDoor : public ElevatorStage {};

// A rider stopped (or boarded) while its carrier is between two cells stays right on top of it.
TEST_F(RiderOnAMovingDoor, StaysOnTopOfTheDoorWhenStoppedHalfWay) {
  StoneDoor& door = Door({1, 0, 0});
  Build({"#.#", ".I."});
  Step(1);
  door.Activate();
  Step(8);
  IceCubeMovementManager& ice = Ice();
  ice.Stop();
  EXPECT_THAT(At(ice), NearVec(At(door) + UtilsVorbel::up));
  door.Desactive();
  EXPECT_THAT(At(ice), NearVec(At(door) + UtilsVorbel::up));
  Run();
  EXPECT_THAT(At(ice), NearVec(glm::vec3(1, 1, 0)));
  EXPECT_EQ(ice.transform().parent(), ice.Container());
}

class StalactiteOverAnElevator : public ElevatorStage {
 protected:
  StalactiteOverAnElevator() { RegisterSandStalactiteSnowTemplates(world.templates()); }
};

// An elevator carrying an ice cube up into a falling stalactite: the cube breaks, the stalactite
// lands on the elevator and the elevator stops under it, both on the grid.
TEST_F(StalactiteOverAnElevator, BothComeToRestOnTheGrid) {
  MobileCube& elevator = Elevator({1, 0, 0}, {1, 4, 0});
  Build({"#.#", ".I."});
  AddBlock("GroundMesh", {1, 7, 0});
  StalactiteCube& stalactite = StalactiteCube::ConvertForPlay(
      *world.Instantiate("Prefabs/Editor/StalactiteCube", {1, 1, 0}));
  Step(1);
  ASSERT_TRUE(stalactite.IsFalling());
  elevator.ChangeState();
  for (int i = 0; i < 600 && (stalactite.IsFalling() || AnyCarrierMoving()); ++i) {
    Step(1);
  }
  EXPECT_FALSE(Ice().gameObject().GetComponent<BoxCollider>()->enabled());
  const glm::vec3 landed = At(stalactite);
  EXPECT_FLOAT_EQ(landed.y, std::round(landed.y));
  EXPECT_GT(landed.y, 2.0f) << "it landed on the elevator, above where the cube stood";
  EXPECT_THAT(At(elevator), NearVec(landed - UtilsVorbel::up));
}

}  // namespace
}  // namespace jelly::test
