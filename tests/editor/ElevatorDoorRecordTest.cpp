/*
 * Checks how elevators, stone doors and buttons go from level records to objects and back, and how
 * their colour ids are read, stepped and named. Most tests build a record on the fixture's world,
 * fetch the single object of a type with Only, act on it and compare its state or the written
 * text. Texts that may be refused are read in a separate world through BuildElsewhere, which hands
 * back just the result. The last test builds the play form, where the editor's component and gizmo
 * are gone and the elevator really travels.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EditorStage.h"
#include "core/EditorTextInfo.h"
#include "editor/ElevatorDoorEditorTemplates.h"
#include "editor/MobileCubeEditor.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "objects/Button.h"
#include "objects/ElevatorDoorTemplates.h"
#include "objects/LaserDesertTemplates.h"
#include "objects/MobileCube.h"
#include "objects/StoneDoor.h"

namespace jelly::test {
namespace {

// The editor's status line, remembering what it was told.
class FakeStatusLine : public Component, public EditorTextInfo {
 public:
  // Keys are kept in the order they arrive, so a test can compare the whole sequence, and the view
  // is copied into a string that outlives the call.
  void UpdateTextInfo(std::string_view key) override { keys.emplace_back(key); }
  std::vector<std::string> keys;
};

// ORIGIN and END give the travel: this elevator goes from y 0 up to y 3 in the column at (0, 2).
// The tests below count on those numbers and on ID 1.
constexpr const char* kElevator =
    "Prefabs/Editor/MobileCube%TRANSLATE,0,0,2/ROTATION,0,0,0/PARENT,MobileCubesContainer/"
    "ORIGIN,0,0,2/END,0,3,2/ID,1";
// This door rests at y 0 with ID 4, the last id before the colour cycle wraps.
constexpr const char* kDoor =
    "Prefabs/Editor/StoneDoor%TRANSLATE,2,0,0/ROTATION,0,90,0/PARENT,StoneButtonsContainer/ID,4";

class ElevatorDoorRecords : public EditorStage {
 protected:
  ElevatorDoorRecords() { AddKinds(world); }
  // The play forms of these kinds, then their editor forms.
  static void AddKinds(World& w) {
    // Static and given a world, so that BuildElsewhere can register the same kinds in its own
    // world. A record whose kind is missing there could not be told from one with a bad id.
    RegisterElevatorDoorTemplates(w.templates());
    RegisterLaserDesertTemplates(w.templates());
    RegisterElevatorDoorEditorTemplates(w.templates());
  }
  // Fails the test unless exactly one T is in the world. The failure is not fatal, but at(0)
  // throws on an empty list, so no reference to a missing object comes back.
  template <class T>
  T& Only() {
    const std::vector<T*> all = world.FindObjectsOfType<T>();
    EXPECT_EQ(all.size(), 1u);
    return *all.at(0);
  }
  // The records of `text` rebuilt in a fresh editor stage.
  static LevelDataManager::BuildResult BuildElsewhere(std::string_view text) {
    // A new world keeps a refused record from leaving anything on the fixture's stage. It is
    // destroyed on return, so callers can look at the result but not at the objects.
    World other;
    other.log().SetEcho(false);
    Prepare(other);
    AddKinds(other);
    return LevelDataManager::LoadDataLevel(other, text, false);
  }
};

struct ElevatorDoorRecordCase {
  const char* name;
  const char* record;
};

// Each case is a record spelled exactly as the writer spells it, since the comparison is on the
// whole text, field order included.
class ColourBlockRoundTrip : public ElevatorDoorRecords,
                             public ::testing::WithParamInterface<ElevatorDoorRecordCase> {};

TEST_P(ColourBlockRoundTrip, ReadsAndWritesTheSameRecord) {
  Build(GetParam().record);
  EXPECT_EQ(Text(), GetParam().record);
  // And the text survives a second trip.
  const std::string text = Text();
  // The stage is emptied first, so the second text can come from the second reading alone.
  EditorStage::ClearStage(world);
  Build(text);
  EXPECT_EQ(Text(), GetParam().record);
}

// Besides one case for each prefab path, the table covers fractions and a downward travel (2.5 to
// -1.5), a negative cell, the id 0 and the smallest id that is read, -32768.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ColourBlockRoundTrip,
    ::testing::Values(
        ElevatorDoorRecordCase{"Elevator", kElevator},
        ElevatorDoorRecordCase{"ElevatorDown",
                               "Prefabs/Editor/MobileCube%TRANSLATE,1,2.5,0/ROTATION,0,0,0/"
                               "PARENT,MobileCubesContainer/ORIGIN,1,2.5,0/END,1,-1.5,0/ID,0"},
        ElevatorDoorRecordCase{"StoneDoor", kDoor},
        ElevatorDoorRecordCase{"Button",
                               "Prefabs/Editor/Button%TRANSLATE,1,1,0/ROTATION,0,0,0/"
                               "PARENT,StoneButtonsContainer/ID,3"},
        ElevatorDoorRecordCase{"PulseButton",
                               "Prefabs/Editor/ButtonPulse%TRANSLATE,1,1,0/ROTATION,0,0,0/"
                               "PARENT,StoneButtonsContainer/ID,0"},
        ElevatorDoorRecordCase{"SwitchButton",
                               "Prefabs/Editor/ButtonSwitch%TRANSLATE,-2,1,3/ROTATION,0,180,0/"
                               "PARENT,StoneButtonsContainer/ID,2"},
        ElevatorDoorRecordCase{"DesertButton",
                               "Prefabs/Editor/Desert_Button%TRANSLATE,0,1,0/ROTATION,0,0,0/"
                               "PARENT,StoneButtonsContainer/ID,1"},
        ElevatorDoorRecordCase{"DesertDoor",
                               "Prefabs/Editor/Desert_Door%TRANSLATE,3,1,0/ROTATION,0,0,0/"
                               "PARENT,StoneButtonsContainer/ID,1"},
        ElevatorDoorRecordCase{"NegativeShortId",
                               "Prefabs/Editor/StoneDoor%TRANSLATE,2,0,0/ROTATION,0,0,0/"
                               "PARENT,StoneButtonsContainer/ID,-32768"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElevatorDoorRecords, ReadingSetsTheTravelAndTheColours) {
  // The "$" separates the two records in one level text.
  Build(std::string(kElevator) + "$" + kDoor);
  const MobileCubeEditor& elevator = Only<MobileCubeEditor>();
  EXPECT_EQ(elevator.OrigenPos(), glm::vec3(0, 0, 2));
  EXPECT_EQ(elevator.EndPos(), glm::vec3(0, 3, 2));
  EXPECT_EQ(elevator.ID(), 1);
  EXPECT_EQ(elevator.GizmoEndPosition()->position(), glm::vec3(0, 3, 2));
  const std::vector<MeshRenderer*> looks = elevator.gameObject().GetComponents<MeshRenderer>();
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_TRUE(looks[1]->enabled());
  // Markers are stored from id 1 on, so id 1 takes entry 0. The idle colours of a button are
  // indexed by the id itself, as a later test shows.
  EXPECT_EQ(looks[1]->color(), ColourIds::ElevatorMarkers()[0]);
  EXPECT_EQ(Only<StoneDoor>().ID(), 4);
}

TEST_F(ElevatorDoorRecords, ARaisedDoorIsWrittenWhereItRestsLowered) {
  Build(kDoor);
  world.Step(1.0f / 60.0f);
  StoneDoor& door = Only<StoneDoor>();
  door.Activate();
  // One second of frames takes the door from y 0 to y 1. The object and its record then differ by
  // a cell, and the text must still give y 0, or saving would move the door up.
  for (int i = 0; i < 60; ++i) {
    world.Step(1.0f / 60.0f);
  }
  ASSERT_NEAR(door.transform().position().y, 1.0f, 1e-4f);
  EXPECT_EQ(Text(), kDoor);
}

struct IdCase {
  const char* name;
  const char* id;
  bool ok;
};

class ColourBlockIds : public ElevatorDoorRecords, public ::testing::WithParamInterface<IdCase> {};

TEST_P(ColourBlockIds, OnlyWholeIdsOfSixteenBitsAreRead) {
  // Both kinds must keep the same id rule. The elevator's record has no PARENT, ORIGIN or END here
  // and still reads with a good id, so the id alone decides the result.
  for (const char* path : {"Prefabs/Editor/StoneDoor", "Prefabs/Editor/MobileCube"}) {
    const std::string record =
        std::string(path) + "%TRANSLATE,0,0,0/ROTATION,0,0,0/ID," + GetParam().id;
    const LevelDataManager::BuildResult result = BuildElsewhere(record);
    EXPECT_EQ(result.ok(), GetParam().ok) << record;
  }
}

// The limits are tried from both sides: 32767 reads and 32768 does not, -32768 reads and -32769
// does not. A plus sign is accepted, while a fraction, an empty field and a colour word are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Values, ColourBlockIds,
    ::testing::Values(IdCase{"Largest", "32767", true}, IdCase{"Smallest", "-32768", true},
                      IdCase{"Signed", "+4", true}, IdCase{"TooLarge", "32768", false},
                      IdCase{"TooSmall", "-32769", false}, IdCase{"Fraction", "1.5", false},
                      IdCase{"Empty", "", false}, IdCase{"Word", "RED", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElevatorDoorRecords, AnIdOutsideSixteenBitsIsWrittenButDoesNotReadBack) {
  Build(kElevator);
  // SetID takes the number as it is and the writer puts it out unchanged; the range is enforced on
  // reading, with an error that quotes the number.
  Only<MobileCubeEditor>().SetID(70000);
  const std::string text = Text();
  EXPECT_NE(text.find("/ID,70000"), std::string::npos) << text;
  const LevelDataManager::BuildResult result = BuildElsewhere(text);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error->find("70000"), std::string::npos) << *result.error;
}

TEST_F(ElevatorDoorRecords, ANewElevatorTravelsOneCellUp) {
  // No record is read here, so the travel comes from the place of creation: the end is one cell
  // above (2, 1, 0), at (2, 2, 0).
  GameObject& elevator = *world.Instantiate("Prefabs/Editor/MobileCube", {2, 1, 0});
  const MobileCubeEditor& editor = *elevator.GetComponent<MobileCubeEditor>();
  EXPECT_EQ(editor.OrigenPos(), glm::vec3(2, 1, 0));
  EXPECT_EQ(editor.EndPos(), glm::vec3(2, 2, 0));
  const LineRenderer& line = *editor.GizmoEndPosition()->gameObject().GetComponent<LineRenderer>();
  // The line starts half a cell above the origin, at 1 + 0.5 = 1.5, and runs to the end position.
  // It belongs to the gizmo, which stays inactive on a new elevator.
  EXPECT_EQ(line.GetPosition(0), glm::vec3(2, 1.5f, 0));
  EXPECT_EQ(line.GetPosition(1), glm::vec3(2, 2, 0));
  EXPECT_FALSE(editor.GizmoEndPosition()->gameObject().activeSelf());
  EXPECT_EQ(editor.GizmoEndPosition()->gameObject().name(), "Gizmo");
}

TEST_F(ElevatorDoorRecords, ReloadKeepsTheTravelWhenTheElevatorMoves) {
  Build(kElevator);
  MobileCubeEditor& editor = Only<MobileCubeEditor>();
  editor.transform().Translate({3, 1, 0});
  // Reload takes the new position as the origin and shifts the end by the same amount. Moving by
  // (3, 1, 0) turns the end (0, 3, 2) into (3, 4, 2), so the elevator still climbs three cells.
  editor.Reload();
  EXPECT_EQ(editor.OrigenPos(), glm::vec3(3, 1, 2));
  EXPECT_EQ(editor.EndPos(), glm::vec3(3, 4, 2));
}

TEST_F(ElevatorDoorRecords, ChangingColourCyclesAndNamesIt) {
  FakeStatusLine& status = world.CreateObject("EditorManager").AddComponent<FakeStatusLine>();
  Build(std::string(kElevator) + "$" + kDoor);
  // Drops whatever was reported while building, so the list holds just the changes made below.
  status.keys.clear();
  MobileCubeEditor& elevator = Only<MobileCubeEditor>();
  StoneDoor& door = Only<StoneDoor>();
  // An id of -1 means one step on, and five steps go through the ids 0 to 4 and back to the start.
  // The elevator goes 1, 2, 3, 4, 0, 1 and the door 4, 0, 1, 2, 3, 4.
  for (int i = 0; i < 5; ++i) {
    elevator.ChangeID(-1);
    door.ChangeID(-1);
  }
  EXPECT_EQ(elevator.ID(), 1);
  EXPECT_EQ(door.ID(), 4);
  // Elevator and door keys alternate, as in the loop. Both kinds share the names of ids 1 to 4,
  // but id 0 is EMPTY on an elevator and WHITE on a door.
  const std::vector<std::string> expected{
      "EDITOR_ACTION_ELEVATOR_GREEN",  "EDITOR_ACTION_STONE_DOOR_WHITE",
      "EDITOR_ACTION_ELEVATOR_YELLOW", "EDITOR_ACTION_STONE_DOOR_RED",
      "EDITOR_ACTION_ELEVATOR_BLUE",   "EDITOR_ACTION_STONE_DOOR_GREEN",
      "EDITOR_ACTION_ELEVATOR_EMPTY",  "EDITOR_ACTION_STONE_DOOR_YELLOW",
      "EDITOR_ACTION_ELEVATOR_RED",    "EDITOR_ACTION_STONE_DOOR_BLUE"};
  EXPECT_EQ(status.keys, expected);

  Build("Prefabs/Editor/Button%TRANSLATE,1,1,0/ROTATION,0,0,0/PARENT,StoneButtonsContainer/ID,4");
  Button& button = Only<Button>();
  status.keys.clear();
  // From id 4 the step wraps to 0, which is WHITE; the 3 that follows is set directly and is
  // YELLOW.
  button.ChangeID(-1);
  button.ChangeID(3);
  EXPECT_EQ(status.keys, (std::vector<std::string>{"EDITOR_ACTION_BUTTON_WHITE",
                                                   "EDITOR_ACTION_BUTTON_YELLOW"}));
  // The button is made of several renderers at most depths of its hierarchy, and each one found
  // must show the idle colour of id 3.
  for (const MeshRenderer* part : button.gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
    EXPECT_EQ(part->color(), ColourIds::Idle()[3]);
  }
}

TEST_F(ElevatorDoorRecords, PlayFormMovesTheElevatorAndOpensTheButton) {
  // The last argument asks for the play form of the same records the editor reads.
  Build(
      std::string(kElevator) + "$" +
          "Prefabs/Editor/Button%TRANSLATE,1,1,0/ROTATION,0,0,0/PARENT,StoneButtonsContainer/ID,4",
      true);
  MobileCube& elevator = Only<MobileCube>();
  // The editor's helpers must not reach play, while the id and the end position have to carry over
  // from the record to the play component.
  EXPECT_EQ(elevator.gameObject().GetComponent<MobileCubeEditor>(), nullptr);
  EXPECT_EQ(elevator.transform().Find("Gizmo"), nullptr);
  EXPECT_EQ(elevator.gameObject().layer(), Layers::kResetObjects);
  EXPECT_EQ(elevator.ID(), 1);
  EXPECT_EQ(elevator.EndPosition(), glm::vec3(0, 3, 2));
  Button& button = Only<Button>();
  EXPECT_EQ(button.gameObject().GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(button.gameObject().layer(), Layers::kResetObjects);
  EXPECT_EQ(button.ID(), 4);

  world.Step(1.0f / 60.0f);
  elevator.ChangeState();
  // A second and a half of frames is enough for the three cells from y 0 to y 3, and the elevator
  // must then rest at its end without overshooting.
  for (int i = 0; i < 90; ++i) {
    world.Step(1.0f / 60.0f);
  }
  EXPECT_NEAR(elevator.transform().position().y, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace jelly::test
