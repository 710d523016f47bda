/*
 * Lays ice blocks with marked snow vertices and checks how pieces tread the snow, how it is
 * cleaned, and when the level counts as fully trodden. Blocks must be in place before Snow() is
 * called, because it runs the frame in which the SnowMeshCreator appears and gathers them. The
 * results are read in two ways: as the colours on each block's mesh, and as the creator's counts.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/PlayServices.h"
#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "objects/SandStalactiteSnowTemplates.h"
#include "objects/SnowMeshCreator.h"
#include "objects/SnowRef.h"
#include "objects/StalactiteShadow.h"
#include "support/StageFixture.h"

namespace jelly::test {
namespace {

// Ice ground blocks under "LevelObjects", where a level built from text puts them.
class SnowStage : public Stage {
 public:
  SnowStage() {
    RegisterSandStalactiteSnowTemplates(world.templates());
    // Without a level controller no coverage is created, so the snow tests need one from the
    // start.
    UseLevelController();
  }

  // An ice ground block drawn with a cube whose four top vertices are marked as snow (a low
  // blue), whatever the ice world looks like.
  SnowRef& IceGround(const glm::vec3& cell) {
    GameObject* block = world.Instantiate("Prefabs/Editor/Ground_Ice", cell, glm::quat(1, 0, 0, 0),
                                          &world.Find("LevelObjects")->transform());
    // Replaces the template's mesh before the first frame, so the snow vertices are picked from
    // these known colours.
    block->GetComponent<MeshRenderer>()->SetMesh(snowCube);
    return *block->GetComponent<SnowRef>();
  }
  // The first frame of play brings the coverage up.
  SnowMeshCreator& Snow() {
    // The step has to come first: before it there is no creator to find.
    Step();
    SnowMeshCreator* snow = world.FindObjectOfType<SnowMeshCreator>();
    EXPECT_NE(snow, nullptr);
    return *snow;
  }
  // The colours the block is drawn with, at its snow vertices.
  static std::vector<glm::vec4> SnowColours(const GameObject& block, const SnowRef& ref) {
    // Reads the mesh the renderer holds at this moment, so it must be called again after each
    // painting.
    std::vector<glm::vec4> out;
    const auto& mesh = block.GetComponent<MeshRenderer>()->mesh();
    for (int i : ref.SnowVertex()) {
      out.push_back(mesh->colors[static_cast<std::size_t>(i)]);
    }
    return out;
  }
  static bool AllAre(const std::vector<glm::vec4>& colours, const glm::vec4& c) {
    // An empty list would satisfy all_of, so it is ruled out; otherwise a block with no snow
    // vertices would pass.
    return !colours.empty() &&
           std::all_of(colours.begin(), colours.end(), [&](const glm::vec4& v) { return v == c; });
  }

  // Differs from the ice mainly in blue, 0.2 against 1.0, which is what marks a vertex as snow.
  static constexpr glm::vec4 kSnowMark{0.9f, 0.9f, 0.2f, 1.0f};
  static constexpr glm::vec4 kIce{0.8f, 0.9f, 1.0f, 1.0f};
  const std::shared_ptr<const Mesh> snowCube = [] {
    Mesh cube = Mesh::Cube(kIce);
    for (std::size_t i = 0; i < cube.vertexCount(); ++i) {
      // Only the top face has normals pointing up, so just its four vertices get the mark.
      if (cube.normals[i].y > 0.5f) {
        cube.colors[i] = kSnowMark;
      }
    }
    // Shared as const between all blocks of the stage, so painting one must not write into it.
    return std::make_shared<const Mesh>(std::move(cube));
  }();
};

class SnowTest : public testing::Test, public SnowStage {};

TEST_F(SnowTest, MarkedVerticesArePaintedTroddenAndFresh) {
  SnowRef& block = IceGround({0, 0, 0});
  Snow();
  // The four marked vertices are the snow; the coverage leaves them as marked until it paints.
  EXPECT_EQ(block.SnowVertex().size(), 4u);
  EXPECT_TRUE(AllAre(SnowColours(block.gameObject(), block), kSnowMark));
  block.SetTrials();
  EXPECT_TRUE(AllAre(SnowColours(block.gameObject(), block), SnowRef::kTroddenSnow));
  block.Clean();
  EXPECT_TRUE(AllAre(SnowColours(block.gameObject(), block), SnowRef::kFreshSnow));
  // The rest of the block keeps its colours, and the shared mesh is left alone.
  const auto& colours = block.gameObject().GetComponent<MeshRenderer>()->mesh()->colors;
  // The cube has 24 vertices, four to a face; less the four of the snow, 20 keep the ice colour.
  EXPECT_EQ(std::count(colours.begin(), colours.end(), kIce), 20);
  EXPECT_EQ(std::count(snowCube->colors.begin(), snowCube->colors.end(), kSnowMark), 4);
}

TEST_F(SnowTest, ABlockCoveredByAnotherIsTroddenAndNotCounted) {
  IceGround({0, 0, 0});
  // Keeps the object and not its SnowRef, because that component is removed from a covered block.
  GameObject& covered = IceGround({1, 0, 0}).gameObject();
  IceGround({1, 1, 0});
  SnowMeshCreator& snow = Snow();
  EXPECT_EQ(covered.GetComponent<SnowRef>(), nullptr);
  // Three blocks were laid, and the one underneath is left out.
  EXPECT_EQ(snow.GetAllBlocks(), 2);
  // Its hidden top was painted trodden before the marker went.
  int red = 0;
  for (const glm::vec4& c : covered.GetComponent<MeshRenderer>()->mesh()->colors) {
    red += c == SnowRef::kTroddenSnow ? 1 : 0;
  }
  EXPECT_EQ(red, 4);
}

TEST_F(SnowTest, PlayersAndIceCubesLeaveATrail) {
  struct Case {
    const char* name;
    const char* pieces;
  };
  for (const Case c : {Case{"player", "P....#"}, Case{"ice cube", "I....#"}}) {
    SCOPED_TRACE(c.name);
    // A new stage for each case, so that no trodden block carries over from the first.
    SnowStage stage;
    std::vector<SnowRef*> row;
    for (int x = 0; x < 5; ++x) {
      row.push_back(&stage.IceGround({static_cast<float>(x), 0, 0}));
    }
    // The ice blocks already form the floor from x = 0 to 4. The text adds the wall at x = 5,
    // which makes the piece cross the entire row.
    stage.Build({".....#", c.pieces});
    SnowMeshCreator& snow = stage.Snow();
    // The value is one less than the number of untrodden blocks: 5 laid, 1 trodden, so 4 - 1 = 3.
    // With all trodden it is -1, and after cleaning 5 - 1 = 4.
    EXPECT_EQ(snow.BlocksInactives(), 3) << "only the block under the piece is trodden";
    // Only one of the two kinds exists in each case; the cast gives both branches the common base
    // type.
    MobileObjectManager& piece =
        stage.players.empty() ? static_cast<MobileObjectManager&>(stage.Ice()) : stage.Player();
    stage.Move(piece, UtilsVorbel::right);
    // One more frame lets the snow register the cell where the piece stopped.
    stage.Step();
    for (const SnowRef* block : row) {
      EXPECT_TRUE(block->Resetable());
      EXPECT_TRUE(AllAre(SnowColours(block->gameObject(), *block), SnowRef::kTroddenSnow));
    }
    EXPECT_TRUE(snow.IsAllStep());
    EXPECT_EQ(snow.BlocksInactives(), -1);

    // Cleaning frees the block under the piece as well, as no frame runs between this and the
    // checks.
    snow.CleanSnow();
    for (const SnowRef* block : row) {
      EXPECT_FALSE(block->Resetable());
      EXPECT_TRUE(AllAre(SnowColours(block->gameObject(), *block), SnowRef::kFreshSnow));
    }
    EXPECT_EQ(snow.BlocksInactives(), 4);
  }
}

TEST_F(SnowTest, OnlyTheBlockBeneathTheGoalMayStayUntrodden) {
  IceGround({0, 0, 0});
  IceGround({1, 0, 0});
  // The player stands on the block at x = 0 and the goal over the one at x = 1, so the only
  // untrodden block is the goal's.
  Build({"", "PG"});
  SnowMeshCreator& snow = Snow();
  EXPECT_TRUE(snow.IsAllStep());
  EXPECT_EQ(snow.BlocksInactives(), 0);

  // This block is neither under the player nor under the goal, so it alone makes the stage
  // unfinished: two untrodden, less one, gives 1.
  IceGround({2, 0, 0});
  Step();
  EXPECT_EQ(snow.GetAllBlocks(), 3) << "the coverage picks up the new block";
  EXPECT_FALSE(snow.IsAllStep());
  EXPECT_EQ(snow.BlocksInactives(), 1);
}

TEST_F(SnowTest, AStageWithoutSnowIsNeverAllTrodden) {
  // Created by hand to test the creator with no blocks at all.
  SnowMeshCreator& snow = world.CreateObject("Snow").AddComponent<SnowMeshCreator>();
  Step();
  EXPECT_EQ(snow.GetAllBlocks(), 0);
  // Zero untrodden blocks must not count as success when there was no snow to tread. The count
  // gives the same -1 as a finished stage, so only IsAllStep tells them apart.
  EXPECT_FALSE(snow.IsAllStep());
  EXPECT_EQ(snow.BlocksInactives(), -1);
}

TEST_F(SnowTest, NothingIsTroddenWhileNoLevelIsPlayed) {
  // Cleared before the first frame, the point at which the coverage would otherwise be created.
  world.context().Get<PlayServices>().levelController = nullptr;
  IceGround({0, 0, 0});
  Build({"", "P"});
  Step(3);
  EXPECT_EQ(world.FindObjectOfType<SnowMeshCreator>(), nullptr);
}

TEST_F(SnowTest, AStalactiteShadowSitsOverTheSnow) {
  IceGround({0, 0, 0});
  world.Instantiate("Prefabs/Editor/Ground_Forest", {1, 0, 0});
  GameObject* onSnow = world.Instantiate("Prefabs/Editor/Stalactite_Shadow", {0, 1, 0});
  GameObject* onGrass = world.Instantiate("Prefabs/Editor/Stalactite_Shadow", {1, 1, 0});
  // The height is set on instantiation, with no frame needed, so the blocks below have to exist
  // first. Over snow the shadow is raised by its own offset, over other ground by 0.01.
  EXPECT_FLOAT_EQ(onSnow->transform().position().y, 1.0f + StalactiteShadow::kOverSnow);
  EXPECT_FLOAT_EQ(onGrass->transform().position().y, 1.01f);
}

}  // namespace
}  // namespace jelly::test
