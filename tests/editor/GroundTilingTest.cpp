/*
 * Checks which shape and yaw a ground cube takes from what stands beside and above it. The stage
 * is laid out from level records, or changed afterwards by placing, removing and messaging
 * objects, and the cube's state is read back as one string holding the shape's name and its yaw.
 * The expected string is looked up in the cube's own shape tables, so a test names a GroundType
 * and not a mesh. A table runs through the combinations of closed sides, and a second fixture
 * covers ramps, mixed ground kinds, the player, highlights and undo messages.
 */
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "EditorStage.h"
#include "core/UtilsVorbel.h"
#include "editor/EmptyEditorObject.h"
#include "editor/GroundEditorMesh.h"
#include "editor/RampEditorMesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"

namespace jelly::test {
namespace {

using D = UtilsVorbel::Direction;

// Rounding comes before the wrap, so a yaw of 359.99 reaches WrapAngle as 360. Without it the int
// casts below would cut 89.99 down to 89 and the comparison would fail on float noise.
float Yaw(const GameObject& object) {
  return WrapAngle(std::round(object.transform().eulerAngles().y));
}

// The shape a cube is drawn with, as "<name> <yaw>".
std::string ShapeOf(const GroundEditorMesh& ground) {
  // A cube without a shape gives "?" as its name, so the test fails with a readable string instead
  // of reading through null.
  const GroundShapes::Shape* shape = ground.CurrentShape();
  return (shape != nullptr ? shape->name : std::string("?")) + " " +
         std::to_string(static_cast<int>(Yaw(ground.gameObject())));
}

// The enum value is the index into both tables, so their entries must stay in the order of
// GroundType. TOP is taken from the plain shapes even for a wall and is never used as an index
// into walls.
std::string Expected(const GroundShapes& shapes, GroundType type, bool wall, float yaw) {
  const auto index = static_cast<std::size_t>(type);
  const std::string& name =
      wall && type != GroundType::TOP ? shapes.walls[index].name : shapes.meshes[index].name;
  return name + " " + std::to_string(static_cast<int>(yaw));
}

// One row of the table: the sides that hold ground, and the shape and whole-degree yaw the cube in
// the middle must take from them.
struct TilingCase {
  const char* name;
  std::vector<D> sides;
  GroundType type;
  float yaw;
};

class GroundTilingTest : public EditorStage,
                         public ::testing::WithParamInterface<std::tuple<TilingCase, bool>> {};

// A cube with ground on the given sides (and with a cube on top when the second parameter is
// set) takes the table's shape and yaw once the stage is built.
TEST_P(GroundTilingTest, ShapeAndYawFollowTheGroundSides) {
  const auto& [c, wall] = GetParam();
  std::vector<std::string> records{GroundRecord({0, 0, 0})};
  for (D d : c.sides) {
    // The centre cube stands at the origin, so the offset of a direction is also the cell of the
    // neighbour on that side.
    records.push_back(GroundRecord(UtilsVorbel::GetDirection(d)));
  }
  if (wall) {
    records.push_back(GroundRecord({0, 1, 0}));
  }
  Build(Join(records));
  const GroundEditorMesh& centre = GroundAt({0, 0, 0});
  EXPECT_EQ(ShapeOf(centre), Expected(centre.Shapes(), c.type, wall, c.yaw));
}

// The sixteen subsets of the four sides, once apiece. Yaws go up by 90 from FORWARD (+z) through
// RIGHT (+x), BACK and LEFT. With three sides closed it is the open one that sets the yaw:
// OpenRight has ground everywhere but on the right and gets SINGLE at 90.
const TilingCase kTiling[] = {
    {"Lone", {}, GroundType::FULL, 0},
    {"Forward", {D::FORWARD}, GroundType::THREE, 0},
    {"Right", {D::RIGHT}, GroundType::THREE, 90},
    {"Back", {D::BACK}, GroundType::THREE, 180},
    {"Left", {D::LEFT}, GroundType::THREE, 270},
    {"ForwardBack", {D::FORWARD, D::BACK}, GroundType::MIRROR, 90},
    {"RightLeft", {D::RIGHT, D::LEFT}, GroundType::MIRROR, 0},
    {"ForwardRight", {D::FORWARD, D::RIGHT}, GroundType::CORNER, 90},
    {"RightBack", {D::RIGHT, D::BACK}, GroundType::CORNER, 180},
    {"BackLeft", {D::BACK, D::LEFT}, GroundType::CORNER, 270},
    {"ForwardLeft", {D::FORWARD, D::LEFT}, GroundType::CORNER, 0},
    {"OpenForward", {D::RIGHT, D::BACK, D::LEFT}, GroundType::SINGLE, 0},
    {"OpenRight", {D::FORWARD, D::BACK, D::LEFT}, GroundType::SINGLE, 90},
    {"OpenBack", {D::FORWARD, D::RIGHT, D::LEFT}, GroundType::SINGLE, 180},
    {"OpenLeft", {D::FORWARD, D::RIGHT, D::BACK}, GroundType::SINGLE, 270},
    // Closed in on all sides: the plain top shape, even under another cube.
    {"AllSides", {D::FORWARD, D::RIGHT, D::BACK, D::LEFT}, GroundType::TOP, 0},
};

// Combine pairs the 16 rows with false and true, which makes 32 tests.
INSTANTIATE_TEST_SUITE_P(Table, GroundTilingTest,
                         ::testing::Combine(::testing::ValuesIn(kTiling), ::testing::Bool()),
                         [](const auto& info) {
                           // Test names must be unique within the suite, so the runs with a cube
                           // on top get a suffix: "Forward" and "ForwardUnderACube".
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "UnderACube" : "");
                         });

class GroundEditorMeshTest : public EditorStage {
 protected:
  std::string Shape(const glm::vec3& cell) { return ShapeOf(GroundAt(cell)); }
  // What the cube at `cell` should show, in its own kind's shapes.
  std::string Plain(const glm::vec3& cell, GroundType type, float yaw) {
    return Expected(GroundAt(cell).Shapes(), type, false, yaw);
  }
  // Same lookup for a cube with a cube or ramp on top of it.
  std::string Wall(const glm::vec3& cell, GroundType type, float yaw) {
    return Expected(GroundAt(cell).Shapes(), type, true, yaw);
  }
};

TEST_F(GroundEditorMeshTest, EachGroundKindHasElevenShapesOfItsOwn) {
  // The cubes stand three cells apart, so none is a neighbour of another.
  Build(Join({GroundRecord({0, 0, 0}), GroundRecord({3, 0, 0}, "Ground_Ice"),
              GroundRecord({6, 0, 0}, "Ground_Desert")}));
  std::vector<const Mesh*> seen;
  for (const glm::vec3 cell : {glm::vec3(0, 0, 0), glm::vec3(3, 0, 0), glm::vec3(6, 0, 0)}) {
    const GroundShapes& shapes = GroundAt(cell).Shapes();
    for (const auto& shape : shapes.meshes) {
      EXPECT_NE(shape.name.front(), 'W') << shape.name;
      seen.push_back(shape.mesh.get());
    }
    for (const auto& shape : shapes.walls) {
      EXPECT_EQ(shape.name.front(), 'W') << shape.name;
      seen.push_back(shape.mesh.get());
    }
  }
  // Sorting puts equal pointers side by side, which std::unique needs. It returns the end only if
  // no mesh is shared between two shapes or two kinds.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
  // std::unique does not shrink the vector, so this still counts every shape collected: 3 kinds
  // with 11 shapes.
  EXPECT_EQ(seen.size(), 33u);
}

TEST_F(GroundEditorMeshTest, RampCoversTheSideItLeansOn) {
  // The ramp at (1, 0, 0) turned by 90 has its back at -x, towards the cube: it leans on it.
  Build(Join({GroundRecord({0, 0, 0}), RampRecord({1, 0, 0}, 90.0f)}));
  // The ramp closes the +x side just as a cube there would, which is the table's "Right" row:
  // THREE at 90.
  EXPECT_EQ(Shape({0, 0, 0}), Plain({0, 0, 0}, GroundType::THREE, 90));
}

TEST_F(GroundEditorMeshTest, RampLeaningElsewhereLeavesTheSideOpen) {
  // A ramp closes the +x side when turned by 90 and the +z side when turned by 0. Both ramps here
  // are half a turn away from that, so neither side counts.
  Build(Join(
      {GroundRecord({0, 0, 0}), RampRecord({1, 0, 0}, 270.0f), RampRecord({0, 0, 1}, 180.0f)}));
  EXPECT_EQ(Shape({0, 0, 0}), Plain({0, 0, 0}, GroundType::FULL, 0));
}

TEST_F(GroundEditorMeshTest, RampOnTopMakesAWall) {
  Build(Join({GroundRecord({0, 0, 0}), RampRecord({0, 1, 0}, 0.0f)}));
  EXPECT_EQ(Shape({0, 0, 0}), Wall({0, 0, 0}, GroundType::FULL, 0));
}

TEST_F(GroundEditorMeshTest, IceCountsOnlyIceAsGround) {
  Build(Join({GroundRecord({0, 0, 0}, "Ground_Ice"), GroundRecord({1, 0, 0}),
              GroundRecord({0, 0, 1}, "Ground_Ice")}));
  // Were the forest cube at +x counted too, forward and right would be closed and the shape would
  // be CORNER at 90. With the ice at +z alone it is THREE at 0.
  EXPECT_EQ(Shape({0, 0, 0}), Plain({0, 0, 0}, GroundType::THREE, 0));
  // The forest cube sees the ice cube as ground all the same.
  EXPECT_EQ(Shape({1, 0, 0}), Plain({1, 0, 0}, GroundType::THREE, 270));
}

TEST_F(GroundEditorMeshTest, PlacingOnTopTurnsTheCubeBelowIntoAWallAndBack) {
  Build(GroundRecord({0, 0, 0}));
  GameObject* top = world.Instantiate("Prefabs/Editor/Ground_Forest", {0, 1, 0});
  // Under the container the new cube has a sibling. DestroyGround refuses the last cube of a
  // container when its first argument is false, so the removal below depends on this.
  top->transform().SetParent(&world.Find("GroundContainer")->transform());
  // With true the cubes around are reshaped as well: the next check reads the cube below, on which
  // nothing was called.
  top->GetComponent<GroundEditorMesh>()->DetectNeightbours(true);
  EXPECT_EQ(Shape({0, 0, 0}), Wall({0, 0, 0}, GroundType::FULL, 0));
  // With false as the second argument the cube really leaves the world, and the cube below is
  // reshaped by the same call.
  ASSERT_TRUE(top->GetComponent<GroundEditorMesh>()->DestroyGround(false, false));
  EXPECT_EQ(At({0, 1, 0}), nullptr);
  EXPECT_EQ(Shape({0, 0, 0}), Plain({0, 0, 0}, GroundType::FULL, 0));
}

TEST_F(GroundEditorMeshTest, NewCubeUpdatesItsNeighbours) {
  Build(GroundRecord({0, 0, 0}));
  GameObject* added = world.Instantiate("Prefabs/Editor/Ground_Forest", {0, 0, 1});
  added->GetComponent<GroundEditorMesh>()->DetectNeightbours(true);
  // One call settles both cubes: the old one now has ground in front (0), the new one has it
  // behind (180).
  EXPECT_EQ(Shape({0, 0, 0}), Plain({0, 0, 0}, GroundType::THREE, 0));
  EXPECT_EQ(Shape({0, 0, 1}), Plain({0, 0, 1}, GroundType::THREE, 180));
}

TEST_F(GroundEditorMeshTest, RemovingACubeOpensItsNeighboursSides) {
  Build(Join({GroundRecord({0, 0, 0}), GroundRecord({1, 0, 0}), GroundRecord({2, 0, 0})}));
  ASSERT_TRUE(GroundAt({2, 0, 0}).DestroyGround(false, true));
  // Kept for the undo stack, but no longer seen by the probes.
  ASSERT_NE(At({2, 0, 0}), nullptr);
  EXPECT_FALSE(At({2, 0, 0})->GetComponent<BoxCollider>()->enabled());
  // The middle cube had ground on its right and left, a MIRROR. With the right one gone the left
  // side remains, which is THREE at 270.
  EXPECT_EQ(Shape({1, 0, 0}), Plain({1, 0, 0}, GroundType::THREE, 270));
}

TEST_F(GroundEditorMeshTest, CubeThePlayerStandsOnIsNotRemoved) {
  Build(Join({GroundRecord({0, 0, 0}), GroundRecord({1, 0, 0}),
              "Prefabs/Editor/PlayerContainer%TRANSLATE,1,1,0/"}));
  const std::string before = Shape({0, 0, 0});
  GroundEditorMesh& under = GroundAt({1, 0, 0});
  EXPECT_TRUE(under.playerOn());
  EXPECT_TRUE(under.objectOn());
  // The player counts as an object on the cube but does not make it a wall, unlike a cube or a
  // ramp on top.
  EXPECT_FALSE(under.IWall());
  EXPECT_FALSE(under.DestroyGround(false, false));
  EXPECT_TRUE(under.gameObject().GetComponent<BoxCollider>()->enabled());
  // A refused removal must change nothing: the collider stays on and the neighbour keeps its
  // shape.
  EXPECT_EQ(Shape({0, 0, 0}), before);
}

TEST_F(GroundEditorMeshTest, LastCubeOfItsContainerStaysUnlessAChild) {
  Build(GroundRecord({0, 0, 0}));
  GroundEditorMesh& only = GroundAt({0, 0, 0});
  EXPECT_FALSE(only.objectOn());
  EXPECT_FALSE(only.DestroyGround(false, true));
  EXPECT_TRUE(only.gameObject().GetComponent<BoxCollider>()->enabled());
  // True as the first argument lifts the rule about the last cube, so the call refused above now
  // succeeds.
  EXPECT_TRUE(only.DestroyGround(true, true));
}

TEST_F(GroundEditorMeshTest, HighlightComesAndGoesOnlyAfterTheMaterialIsKnown) {
  const glm::vec4 highlight{1.0f, 0.0f, 0.0f, 1.0f};
  // Made directly and not through Build, so no shaping pass has run and the cube has not yet taken
  // note of its material.
  GameObject* cube = world.Instantiate("Prefabs/Editor/Ground_Forest");
  auto& ground = *cube->GetComponent<GroundEditorMesh>();
  auto& renderer = *cube->GetComponent<MeshRenderer>();
  const glm::vec4 own = renderer.color();
  ground.ResetMaterial(highlight);
  EXPECT_EQ(renderer.color(), own);
  ground.GetMat(highlight);
  EXPECT_EQ(renderer.color(), highlight);
  // A new shape gives the cube its own material back.
  ground.DetectNeightbours(false);
  EXPECT_EQ(renderer.color(), own);
}

TEST_F(GroundEditorMeshTest, UndoMessagesRemoveAndRestore) {
  Build(Join({GroundRecord({0, 0, 0}), GroundRecord({1, 0, 0}), RampRecord({0, 0, 1}, 0.0f),
              "Prefabs/Editor/SpikesEditor%TRANSLATE,1,1,0/ROTATION,0,0,0"}));
  // The cube at +x and the ramp at +z, turned by 0 and so leaning on this cube, close right and
  // forward: CORNER at 90. The messages below then open first the forward side and later the right
  // one.
  EXPECT_EQ(Shape({0, 0, 0}), Plain({0, 0, 0}, GroundType::CORNER, 90));
  world.SendMessage(*At({0, 0, 1}, "RampMesh"), "DisappearEO");
  EXPECT_EQ(At({0, 0, 1}, "RampMesh"), nullptr);
  EXPECT_EQ(Shape({0, 0, 0}), Plain({0, 0, 0}, GroundType::THREE, 90));
  world.SendMessage(*At({1, 1, 0}, "SpikesCube"), "DisappearEO");
  EXPECT_EQ(At({1, 1, 0}, "SpikesCube"), nullptr);
  world.SendMessage(*At({1, 0, 0}), "DisappearEO");
  EXPECT_EQ(At({1, 0, 0}), nullptr);
  EXPECT_EQ(Shape({0, 0, 0}), Plain({0, 0, 0}, GroundType::FULL, 0));
}

TEST_F(GroundEditorMeshTest, PlacedRampReshapesTheGroundAroundAndBelow) {
  Build(Join({GroundRecord({0, 0, 0}), GroundRecord({1, 0, 0})}));
  GameObject* ramp = world.Instantiate("Prefabs/Editor/Ramp_Forest", {0, 1, 0});
  ramp->GetComponent<RampEditorMesh>()->UpdateNeightbours();
  EXPECT_EQ(Shape({0, 0, 0}), Wall({0, 0, 0}, GroundType::THREE, 90));
  ramp->transform().SetPosition({0, 0, 1});
  world.SendMessage(*ramp, "AppearEO");
  // The ramp has left the top, so the wall is gone. At +z it closes the forward side, which
  // together with the cube at +x gives CORNER at 90.
  EXPECT_EQ(Shape({0, 0, 0}), Plain({0, 0, 0}, GroundType::CORNER, 90));
}

}  // namespace
}  // namespace jelly::test
