/*
 * Checks that lasers, their controllers and the desert buttons, doors and spikes survive a trip
 * from level text to objects and back, and that a build for play gives them their game behaviour.
 * The fixture adds the templates of these kinds to the editor stage, since a record can be built
 * only if its template is registered. Passing true as the second argument of Build asks for the
 * play form. The play tests then step the world once before they read what the objects have found
 * out about each other.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EditorStage.h"
#include "editor/ElevatorDoorEditorTemplates.h"
#include "editor/EmptyEditorObject.h"
#include "editor/LaserDesertEditorTemplates.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/physics/Collider.h"
#include "levelfiles/LevelText.h"
#include "objects/DesertButtonTimer.h"
#include "objects/DesertDoor.h"
#include "objects/DesertSpikes.h"
#include "objects/Laser.h"
#include "objects/LaserDesertTemplates.h"
#include "objects/MubbleLaser.h"
#include "objects/Spikes.h"
#include "objects/SpikesContainer.h"

namespace jelly::test {
namespace {

// The editor stage with the lasers and desert objects in their editor form.
class LaserDesertRecords : public EditorStage {
 protected:
  LaserDesertRecords() {
    RegisterLaserDesertTemplates(world.templates());
    RegisterLaserDesertEditorTemplates(world.templates());
    RegisterElevatorDoorEditorTemplates(world.templates());
  }
  // The Laser component is looked up from the block downwards, as the emitter is turned separately
  // from the block. A block must stand at the cell: the result of At is used without a null check.
  Laser& LaserAt(const glm::vec3& cell) {
    return *At(cell, "LaserCube")->GetComponentInChildren<Laser>();
  }
};

// One kind of object. The record must already be in the form the writer gives, with upper-case
// keys and fields in its order, because it is compared as a whole string. It must also place the
// object at (2, 1, 3), where the test looks for it.
struct LaserDesertRecordCase {
  const char* name;
  const char* record;
  const char* tag;
  const char* container;
};

class LaserDesertRoundTrip : public LaserDesertRecords,
                             public testing::WithParamInterface<LaserDesertRecordCase> {};

TEST_P(LaserDesertRoundTrip, ReadsBackUnderItsContainerAndWritesTheSameText) {
  const LaserDesertRecordCase& c = GetParam();
  Build(c.record);
  GameObject* object = At({2, 1, 3}, c.tag);
  // Stops here if nothing was built, as the lines below read through the pointer.
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->transform().parent()->gameObject().name(), c.container);
  EXPECT_EQ(Text(), c.record);
}

// Lasers, controllers and desert spikes find their container without a PARENT field; buttons and
// doors name theirs and also carry an ID. Both laser kinds share the tag LaserCube.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LaserDesertRoundTrip,
    testing::Values(
        LaserDesertRecordCase{"Laser", "Prefabs/Editor/Laser%TRANSLATE,2,1,3/ROTATION,0,90,0",
                              "LaserCube", "LaserContainer"},
        LaserDesertRecordCase{"LaserX2", "Prefabs/Editor/LaserX2%TRANSLATE,2,1,3/ROTATION,0,270,0",
                              "LaserCube", "LaserContainer"},
        LaserDesertRecordCase{"Controller",
                              "Prefabs/Editor/MubbleLaser%TRANSLATE,2,1,3/ROTATION,0,0,0",
                              "MubbleLaser", "LaserContainer"},
        LaserDesertRecordCase{"DesertButton",
                              "Prefabs/Editor/Desert_Button%TRANSLATE,2,1,3/ROTATION,0,0,0/"
                              "PARENT,StoneButtonsContainer/ID,3",
                              "DesertButton", "StoneButtonsContainer"},
        LaserDesertRecordCase{"DesertDoor",
                              "Prefabs/Editor/Desert_Door%TRANSLATE,2,1,3/ROTATION,0,90,0/"
                              "PARENT,StoneButtonsContainer/ID,4",
                              "DesertDoor", "StoneButtonsContainer"},
        LaserDesertRecordCase{"DesertSpikes",
                              "Prefabs/Editor/Desert_Spikes%TRANSLATE,2,1,3/ROTATION,0,0,0",
                              "DesertSpikes", "DesertSpikesContainer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaserDesertRecords, TheLaserRecordTurnsTheEmitterNotTheBlock) {
  // The keys are in lower case on purpose: they are read all the same, and the text written below
  // has them in upper case.
  Build("Prefabs/Editor/Laser%translate,2,1,3/rotation,0,180,0");
  GameObject& block = *At({2, 1, 3}, "LaserCube");
  EXPECT_EQ(block.transform().eulerAngles(), glm::vec3(0.0f));
  const Laser& laser = LaserAt({2, 1, 3});
  EXPECT_NEAR(laser.transform().eulerAngles().y, 180.0f, 1e-3f);
  EXPECT_NEAR(laser.LastRot().y, 180.0f, 1e-3f) << "the laser rests at its built angles";
  // Written after a snap: a block nudged off the grid comes back onto it.
  block.transform().SetPosition({2.3f, 1.0f, 3.0f});
  // The position is the block's, with 2.3 snapped to 2, while the yaw of 180 comes from the laser
  // inside it, as the block itself has no rotation.
  EXPECT_EQ(Text(), "Prefabs/Editor/Laser%TRANSLATE,2,1,3/ROTATION,0,180,0");
}

TEST_F(LaserDesertRecords, PlayGivesTheControllerItsTapsAndTheSpikesTheirCycle) {
  // The controller stands on top of the laser, one cell up, and the laser stands on the ground
  // cube at (2, 0, 3). The checks at the end rely on both.
  const std::string text = Join({GroundRecord({2, 0, 3}), GroundRecord({2, 0, 2}),
                                 "Prefabs/Editor/Laser%TRANSLATE,2,1,3/ROTATION,0,0,0",
                                 "Prefabs/Editor/MubbleLaser%TRANSLATE,2,2,3/ROTATION,0,0,0",
                                 "Prefabs/Editor/Desert_Spikes%TRANSLATE,2,1,2/ROTATION,0,0,0",
                                 "Prefabs/Editor/SpikesEditor%TRANSLATE,5,1,5/ROTATION,0,0,0"});
  Build(text);
  EXPECT_EQ(At({2, 2, 3}, "MubbleLaser")->GetComponent<MubbleLaser>(), nullptr)
      << "no taps in the editor";
  // The same text is built twice into one world. Without clearing it, the editor objects would
  // still stand in the cells searched below.
  ClearStage(world);
  Build(text, true);
  for (const char* tag : {"LaserCube", "MubbleLaser", "DesertSpikes"}) {
    for (GameObject* o : world.FindGameObjectsWithTag(tag)) {
      EXPECT_EQ(o->GetComponent<EmptyEditorObject>(), nullptr) << tag;
    }
  }
  GameObject& spikes = *At({2, 1, 2}, "DesertSpikes");
  EXPECT_EQ(spikes.GetComponent<BoxCollider>(), nullptr) << "pieces pass over desert spikes";
  EXPECT_NE(world.Find("DesertSpikesContainer")->GetComponent<SpikesContainer>(), nullptr);
  // The played spikes are found under the tag DeadCube; their editor form has the tag SpikesCube.
  EXPECT_NE(At({5, 1, 5}, "DeadCube")->GetComponent<Spikes>(), nullptr);

  world.Step(1.0f / 60.0f);
  Laser& laser = LaserAt({2, 1, 3});
  EXPECT_NE(laser.LaserBase(), nullptr) << "on ground";
  // The tap goes to the controller and the turn is read from the laser below it, so this checks
  // that the two are connected.
  At({2, 2, 3}, "MubbleLaser")->GetComponent<MubbleLaser>()->RotateLaser();
  EXPECT_TRUE(laser.OnRotation());
}

TEST_F(LaserDesertRecords, PlayedDesertDoorsCountTheirButtonsAndThePiecesPassOverThem) {
  const auto button = [](float x, int id) {
    return "Prefabs/Editor/Desert_Button%" + LevelText::VectorField("TRANSLATE", {x, 1, 0}) +
           "/ROTATION,0,0,0/PARENT,StoneButtonsContainer/ID," + std::to_string(id);
  };
  // Two buttons share the door's ID of 2 and the third has 1, so the door must count 2 and not 3.
  Build(Join({button(0, 2), button(1, 2), button(2, 1),
              "Prefabs/Editor/Desert_Door%TRANSLATE,4,1,0/ROTATION,0,0,0/"
              "PARENT,StoneButtonsContainer/ID,2"}),
        true);
  world.Step(1.0f / 60.0f);
  const DesertDoor& door = *world.FindObjectOfType<DesertDoor>();
  EXPECT_EQ(door.ID(), 2);
  EXPECT_EQ(door.CurrentGems(), 2);
  EXPECT_EQ(door.gameObject().layer(), Layers::kResetObjects);
  for (const DesertButtonTimer* b : world.FindObjectsOfType<DesertButtonTimer>()) {
    EXPECT_EQ(b->gameObject().GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(b->gameObject().layer(), Layers::kResetObjects);
  }
}

}  // namespace
}  // namespace jelly::test
