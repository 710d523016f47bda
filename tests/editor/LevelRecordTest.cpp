/*
 * Checks the text form of a level: records joined by "$", each a template path, a "%" and fields
 * split by "/", with commas between a key and its values. Tests build a stage from such text and
 * compare what is written back, or look at the error a bad record gives. Reading makes the objects
 * one record after another and then runs a fix-up that shapes the ground. Writing first snaps the
 * objects onto the grid, so it changes the world it describes. A failing record ends the build
 * before the fix-up and leaves the earlier objects standing.
 */
#include <string>
#include <vector>

#include "EditorStage.h"
#include "core/UtilsVorbel.h"
#include "editor/GoalInfo.h"
#include "editor/GroundEditorMesh.h"
#include "editor/GroundInfo.h"
#include "editor/PlayerInfo.h"
#include "engine/MeshRenderer.h"

namespace jelly::test {
namespace {

// One record in exactly the form the writer gives: upper-case keys, positions already on the grid
// and, for ground, the yaw a lone cube takes. Anything else would be read but come back as
// different text.
struct RoundTripCase {
  const char* name;
  const char* record;
  const char* parent;  // the container the built object hangs under
  const char* object;  // the built object's name
};

class RecordRoundTripTest : public EditorStage,
                            public ::testing::WithParamInterface<RoundTripCase> {};

// A record builds its object under its container and writes back character for character.
TEST_P(RecordRoundTripTest, WritesBackWhatItRead) {
  const RoundTripCase& c = GetParam();
  Build(c.record);
  EXPECT_EQ(Text(), c.record);
  const auto infos = world.FindObjectsOfType<PrefabInfo>();
  // One record must make exactly one PrefabInfo. The containers around the object must not carry
  // one, or front() could be something other than the object built.
  ASSERT_EQ(infos.size(), 1u);
  const GameObject& object = infos.front()->gameObject();
  EXPECT_EQ(object.name(), c.object);
  ASSERT_NE(object.transform().parent(), nullptr);
  EXPECT_EQ(object.transform().parent()->gameObject().name(), c.parent);
}

// The rows differ where the format does. Ground and ramps name their parent, and the desert ground
// row shows that the name decides, not the kind. Player records have no rotation and end in a
// slash. The coop player's object is still called PlayerContainer, unlike its template. Half units
// pass the snap unchanged, and ten million is written with an exponent, as 1E+07.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RecordRoundTripTest,
    ::testing::Values(
        RoundTripCase{"Ground",
                      "Prefabs/Editor/Ground_Forest%TRANSLATE,0,0,0/ROTATION,0,0,0/"
                      "PARENT,GroundContainer",
                      "GroundContainer", "Ground_Forest"},
        RoundTripCase{"IceGroundAtHalfUnits",
                      "Prefabs/Editor/Ground_Ice%TRANSLATE,3.5,-3,0.5/ROTATION,0,0,0/"
                      "PARENT,GroundContainer",
                      "GroundContainer", "Ground_Ice"},
        RoundTripCase{"DesertGroundUnderTheRoot",
                      "Prefabs/Editor/Ground_Desert%TRANSLATE,-2,1,7/ROTATION,0,0,0/"
                      "PARENT,LevelObjects",
                      "LevelObjects", "Ground_Desert"},
        RoundTripCase{"Ramp",
                      "Prefabs/Editor/Ramp_Forest%TRANSLATE,1,1,0/ROTATION,0,270,0/"
                      "PARENT,RampContainer",
                      "RampContainer", "Ramp_Forest"},
        RoundTripCase{"IceRamp",
                      "Prefabs/Editor/Ramp_Ice%TRANSLATE,0,2,-1/ROTATION,0,90,0/"
                      "PARENT,RampContainer",
                      "RampContainer", "Ramp_Ice"},
        RoundTripCase{"DesertRamp",
                      "Prefabs/Editor/Ramp_Desert%TRANSLATE,2,1,3/ROTATION,0,180,0/"
                      "PARENT,RampContainer",
                      "RampContainer", "Ramp_Desert"},
        RoundTripCase{"Player", "Prefabs/Editor/PlayerContainer%TRANSLATE,0,1,0/", "LevelObjects",
                      "PlayerContainer"},
        RoundTripCase{"CoopPlayer", "Prefabs/Editor/PlayerCoop%TRANSLATE,2,1,-1/", "LevelObjects",
                      "PlayerContainer"},
        RoundTripCase{"Goal", "Prefabs/Editor/GoalCube%TRANSLATE,2,1,0/ROTATION,0,0,0",
                      "LevelObjects", "GoalCube"},
        RoundTripCase{"CoopGoal", "Prefabs/Editor/GoalCubeCoop%TRANSLATE,2,1,3/ROTATION,0,180,0",
                      "LevelObjects", "GoalCubeCoop"},
        RoundTripCase{"IceCube", "Prefabs/Editor/IceCube%TRANSLATE,1,1,0/ROTATION,0,0,0",
                      "IceContainer", "IceCube"},
        RoundTripCase{"Spikes", "Prefabs/Editor/SpikesEditor%TRANSLATE,1,1,0/ROTATION,0,90,0",
                      "LevelObjects", "SpikesEditor"},
        RoundTripCase{"LargeAndSmallNumbers",
                      "Prefabs/Editor/IceCube%TRANSLATE,1E+07,-2.5,0/ROTATION,0,0,0",
                      "IceContainer", "IceCube"}),
    [](const auto& info) { return std::string(info.param.name); });

// The small level of the format's description: three ground blocks, the player, the goal, an
// arrow cube and an elevator.
constexpr const char* kExampleLevel =
    "Prefabs/Editor/Ground_Forest%TRANSLATE,0,0,0/ROTATION,0,0,0/PARENT,GroundContainer$"
    "Prefabs/Editor/Ground_Forest%TRANSLATE,1,0,0/ROTATION,0,0,0/PARENT,GroundContainer$"
    "Prefabs/Editor/Ground_Forest%TRANSLATE,2,0,0/ROTATION,0,0,0/PARENT,GroundContainer$"
    "Prefabs/Editor/PlayerContainer%TRANSLATE,0,1,0/$"
    "Prefabs/Editor/GoalCube%TRANSLATE,2,1,0/ROTATION,0,0,0$"
    "Prefabs/Editor/DirectionalCube%TRANSLATE,1,1,0/ROTATION,0,90,0$"
    "Prefabs/Editor/MobileCube%TRANSLATE,0,0,2/ROTATION,0,0,0/PARENT,MobileCubesContainer/"
    "ORIGIN,0,0,2/END,0,3,2/ID,1";

class LevelRecordTest : public EditorStage {};

TEST_F(LevelRecordTest, ExampleLevelBuildsUpToTheKindsNotMadeYet) {
  const auto result = TryBuild(kExampleLevel);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error->find("record 6: no template \"Prefabs/Editor/DirectionalCube\""),
            std::string::npos)
      << *result.error;
  // Records are counted from 1. Three ground blocks, the player and the goal are made before the
  // sixth record fails, and the elevator after it is never reached.
  EXPECT_EQ(result.created, 5u);
}

// Without the arrow and the elevator the example builds, the ground row takes its shapes, and
// writing it gives the records back with the shapes' yaws.
TEST_F(LevelRecordTest, ExampleLevelWithoutLaterKindsBuildsAndWritesBack) {
  const std::string text(kExampleLevel);
  // The cut falls before the "$", so the shortened text ends with the goal's record and not with a
  // separator.
  Build(text.substr(0, text.find("$Prefabs/Editor/DirectionalCube")));
  // The records give the ground a yaw of 0, but the row runs along x: the first block has ground
  // on its right (90), the middle one on both sides (0) and the last on its left (270).
  EXPECT_EQ(Text(),
            "Prefabs/Editor/Ground_Forest%TRANSLATE,0,0,0/ROTATION,0,90,0/PARENT,GroundContainer$"
            "Prefabs/Editor/Ground_Forest%TRANSLATE,1,0,0/ROTATION,0,0,0/PARENT,GroundContainer$"
            "Prefabs/Editor/Ground_Forest%TRANSLATE,2,0,0/ROTATION,0,270,0/PARENT,GroundContainer$"
            "Prefabs/Editor/PlayerContainer%TRANSLATE,0,1,0/$"
            "Prefabs/Editor/GoalCube%TRANSLATE,2,1,0/ROTATION,0,0,0");
  // The plain shape and not a wall: without the arrow cube nothing stands on the middle block.
  EXPECT_EQ(GroundAt({1, 0, 0}).CurrentShape()->name, "Mirror_Forest");
  const auto players = world.FindObjectsOfType<PlayerInfo>();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players.front()->PlayerID(), 0);
  const auto goals = world.FindObjectsOfType<GoalInfo>();
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(goals.front()->GoalId(), 0);
}

TEST_F(LevelRecordTest, CoopPiecesKeepTheirIds) {
  Build(
      "Prefabs/Editor/PlayerCoop%TRANSLATE,0,1,0/$"
      "Prefabs/Editor/GoalCubeCoop%TRANSLATE,2,1,0/ROTATION,0,0,0");
  // The coop templates give id 1, where the ordinary player and goal have 0. The records hold no
  // id, so the template path alone tells the two apart.
  EXPECT_EQ(world.FindObjectOfType<PlayerInfo>()->PlayerID(), 1);
  EXPECT_EQ(world.FindObjectOfType<GoalInfo>()->GoalId(), 1);
}

TEST_F(LevelRecordTest, KeysAreReadWhateverTheirCase) {
  Build(
      "Prefabs/Editor/Ramp_Forest%translate,1,0,2/Rotation,0,90,0/parent,RampContainer$"
      "Prefabs/Editor/GoalCube%tRaNsLaTe,2,1,0/rotation,0,0,0");
  EXPECT_EQ(Text(),
            "Prefabs/Editor/Ramp_Forest%TRANSLATE,1,0,2/ROTATION,0,90,0/PARENT,RampContainer$"
            "Prefabs/Editor/GoalCube%TRANSLATE,2,1,0/ROTATION,0,0,0");
}

// A name as the last value of a text saved with a line end at its end, or with CRLF between
// records: the line ends are not part of the name.
TEST_F(LevelRecordTest, NamesBeforeLineEndsAreReadWithoutThem) {
  const std::string record =
      "Prefabs/Editor/Ground_Forest%TRANSLATE,0,0,0/ROTATION,0,0,0/PARENT,GroundContainer";
  // The first CRLF follows the parent's name and the second comes before the next template path.
  // Were they kept, neither the container nor the template would be found under its name.
  Build(record + "\r\n$\r\n" + "Prefabs/Editor/Ramp_Forest%TRANSLATE,1,0,2/ROTATION,0,90,0/" +
        "PARENT,RampContainer\n");
  EXPECT_EQ(Text(), record + "$Prefabs/Editor/Ramp_Forest%TRANSLATE,1,0,2/ROTATION,0,90,0/" +
                        "PARENT,RampContainer");
}

TEST_F(LevelRecordTest, PlayerRecordReadsOnlyItsFirstFieldWhateverItsKey) {
  // The position is taken from the first field by its place, so the unknown key is accepted and
  // the text after it is not even checked. Writing puts the usual TRANSLATE back.
  Build("Prefabs/Editor/PlayerContainer%Anything,4,1,-2/NOT A FIELD/");
  EXPECT_EQ(Text(), "Prefabs/Editor/PlayerContainer%TRANSLATE,4,1,-2/");
}

TEST_F(LevelRecordTest, EmptyFieldsAreSkipped) {
  // Empty fields stand at the front, in the middle and at the end. They are no error when read and
  // are not written back.
  Build("Prefabs/Editor/IceCube%/TRANSLATE,1,1,0//ROTATION,0,0,0/");
  EXPECT_EQ(Text(), "Prefabs/Editor/IceCube%TRANSLATE,1,1,0/ROTATION,0,0,0");
}

TEST_F(LevelRecordTest, WritingSnapsEveryObjectOntoTheGrid) {
  Build(
      "Prefabs/Editor/Ground_Forest%TRANSLATE,3.4,0,3.6/ROTATION,0,0,0/PARENT,GroundContainer$"
      "Prefabs/Editor/Ground_Forest%TRANSLATE,-3.6,0.5,3.5/ROTATION,0,0,0/PARENT,GroundContainer$"
      "Prefabs/Editor/IceCube%TRANSLATE,1E-05,1,2.5000002/ROTATION,0,0,0");
  // A value on a half, or within a tiny distance of one, stays there: 0.5 and 3.5 are kept and
  // 2.5000002 becomes 2.5. Others go to the nearest whole number, so 3.4 becomes 3 although 3.5 is
  // closer, and -3.6 becomes -4.
  EXPECT_EQ(Text(),
            "Prefabs/Editor/Ground_Forest%TRANSLATE,3,0,4/ROTATION,0,0,0/PARENT,GroundContainer$"
            "Prefabs/Editor/Ground_Forest%TRANSLATE,-4,0.5,3.5/ROTATION,0,0,0/"
            "PARENT,GroundContainer$"
            "Prefabs/Editor/IceCube%TRANSLATE,0,1,2.5/ROTATION,0,0,0");
  // The snap moved the objects themselves.
  EXPECT_NE(At({3, 0, 4}), nullptr);
}

TEST_F(LevelRecordTest, PlayerIsWrittenWhereItsPieceStands) {
  Build("Prefabs/Editor/PlayerContainer%TRANSLATE,0,1,0/");
  // The editor moves the piece, not its container.
  world.Find("Player")->transform().SetPosition({2.2f, 1.0f, -0.7f});
  // The numbers are those of the piece, snapped: 2.2 to 2 and -0.7 to -1. Reading the container
  // would give the old 0,1,0.
  EXPECT_EQ(Text(), "Prefabs/Editor/PlayerContainer%TRANSLATE,2,1,-1/");
}

TEST_F(LevelRecordTest, RebuildingWhatWasWrittenWritesTheSameAgain) {
  Build(Join({GroundRecord({0, 0, 0}), GroundRecord({1, 0, 0}), GroundRecord({0, 0, 1}),
              GroundRecord({1, 0, 1}), GroundRecord({0, 1, 1}), RampRecord({1, 1, 1}, 90.0f),
              "Prefabs/Editor/PlayerContainer%TRANSLATE,1,1,0/",
              "Prefabs/Editor/SpikesEditor%TRANSLATE,0,1,0/ROTATION,0,0,0"}));
  // This text is the reference, not the input, because the ground yaws in it come from the shapes
  // the build worked out. The second build must arrive at the same ones.
  const std::string written = Text();
  World other;
  other.log().SetEcho(false);
  // Has to come before the load: the records name templates and containers that an empty world
  // lacks.
  Prepare(other);
  ASSERT_TRUE(LevelDataManager::LoadDataLevel(other, written, false).ok());
  EXPECT_EQ(LevelDataManager::GetLevelData(other), written);
}

TEST_F(LevelRecordTest, StoredLevelOfAMissingFileBuildsNothing) {
  const std::size_t before = world.objectCount();
  // A level that is not there counts as success with nothing to build, so a caller cannot tell it
  // from an empty level by the result.
  EXPECT_TRUE(LevelDataManager::LoadLevel(world, "Nowhere").ok());
  EXPECT_EQ(world.objectCount(), before);
  EXPECT_EQ(Text(), "");
}

// The text is used as the second record, after a good ground block, and the message is a part of
// the error, not the whole of it.
struct BadRecordCase {
  const char* name;
  const char* text;
  const char* message;
};

class BadRecordTest : public EditorStage, public ::testing::WithParamInterface<BadRecordCase> {};

// A bad second record stops the build: the first object stays as built, and neither its shape
// nor its play form has been made.
TEST_P(BadRecordTest, StopsTheBuildBeforeTheFixUp) {
  const BadRecordCase& c = GetParam();
  const auto result = TryBuild(Join({GroundRecord({0, 0, 0}), c.text}), true);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error->find(c.message), std::string::npos) << *result.error;
  EXPECT_NE(result.error->find("record 2"), std::string::npos) << *result.error;
  // The error is returned to the caller and also logged with the same words.
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, *result.error));
  GameObject* first = At({0, 0, 0});
  ASSERT_NE(first, nullptr);
  const GroundEditorMesh* ground = first->GetComponent<GroundEditorMesh>();
  ASSERT_NE(ground, nullptr);
  // Play form was asked for, so layer 0 and the editor mesh still being there show that the step
  // turning objects into it has not run.
  EXPECT_EQ(first->layer(), 0);
  // Unshaped: still the template's first shape, with its material never remembered.
  EXPECT_EQ(ground->CurrentShape(), &ground->Shapes().meshes[0]);
}

// PARENT is a good key for ground but unknown to an ice cube, so keys are checked per kind of
// record. MissingValue gives two numbers where three are needed. In OwnParent the new object
// already bears its template's name, so looking up Ground_Desert finds the object itself.
// PlayerWithoutPosition has one empty field, which is skipped and leaves nothing to read the
// position from.
INSTANTIATE_TEST_SUITE_P(
    Failures, BadRecordTest,
    ::testing::Values(
        BadRecordCase{"BadKey",
                      "Prefabs/Editor/Ground_Forest%TRANSLATE,1,0,0/COLOUR,1,0,0/"
                      "PARENT,GroundContainer",
                      "unknown key 'COLOUR'"},
        BadRecordCase{"NumericKey", "Prefabs/Editor/IceCube%0,1,1,0", "unknown key '0'"},
        BadRecordCase{"KeyOfAnotherRecord",
                      "Prefabs/Editor/IceCube%TRANSLATE,1,1,0/PARENT,LevelObjects",
                      "unknown key 'PARENT'"},
        BadRecordCase{"BadNumber", "Prefabs/Editor/Ground_Forest%TRANSLATE,1,zero,0/ROTATION,0,0,0",
                      "'zero' is not a number"},
        BadRecordCase{"CommaDecimal", "Prefabs/Editor/GoalCube%TRANSLATE,1,1,0/ROTATION,0,0;5,0",
                      "'0;5' is not a number"},
        BadRecordCase{"MissingValue", "Prefabs/Editor/Ramp_Forest%ROTATION,0,90",
                      "ROTATION needs three numbers"},
        BadRecordCase{"BadPlayerNumber", "Prefabs/Editor/PlayerContainer%TRANSLATE,1,1,x/",
                      "'x' is not a number"},
        BadRecordCase{"PlayerWithoutPosition", "Prefabs/Editor/PlayerContainer%/",
                      "needs a position"},
        BadRecordCase{"UnknownParent",
                      "Prefabs/Editor/Ground_Forest%TRANSLATE,1,0,0/PARENT,Nowhere",
                      "no object named 'Nowhere'"},
        BadRecordCase{"ParentWithoutName", "Prefabs/Editor/Ground_Forest%PARENT",
                      "PARENT needs the name of an object"},
        BadRecordCase{"OwnParent", "Prefabs/Editor/Ground_Desert%PARENT,Ground_Desert",
                      "cannot be attached to itself"},
        BadRecordCase{"UnknownTemplate", "Prefabs/Editor/Castle%TRANSLATE,0,0,0",
                      "no template \"Prefabs/Editor/Castle\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace jelly::test
