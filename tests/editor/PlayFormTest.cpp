#include <string>
#include <vector>

#include "EditorStage.h"
#include "core/IceCubeMovementManager.h"
#include "core/PlayerMovementManager.h"
#include "core/UtilsVorbel.h"
#include "editor/EmptyEditorObject.h"
#include "editor/GroundEditorMesh.h"
#include "editor/GroundInfo.h"
#include "editor/RampEditorMesh.h"
#include "engine/Layers.h"
#include "engine/physics/Collider.h"

namespace jelly::test {
namespace {

class PlayFormTest : public EditorStage {
 protected:
  // A 3 x 3 floor with a second layer on all of it but the corner (2, 1, 2), the player on top
  // at (0, 2, 0), the goal, an ice cube and spikes.
  std::string Stage() {
    std::vector<std::string> records;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        for (int z = 0; z < 3; ++z) {
          if (y == 0 || x != 2 || z != 2) {
            records.push_back(GroundRecord(glm::vec3(x, y, z)));
          }
        }
      }
    }
    records.push_back(RampRecord({2, 1, 2}, 180.0f));
    records.push_back("Prefabs/Editor/PlayerContainer%TRANSLATE,0,2,0/");
    records.push_back("Prefabs/Editor/GoalCube%TRANSLATE,2,2,0/ROTATION,0,0,0");
    records.push_back("Prefabs/Editor/IceCube%TRANSLATE,0,2,2/ROTATION,0,0,0");
    records.push_back("Prefabs/Editor/SpikesEditor%TRANSLATE,1,2,2/ROTATION,0,0,0");
    return Join(records);
  }

  static const GameObject* Piece(const GameObject* container) {
    return &container->transform().Find("Player")->gameObject();
  }
};

TEST_F(PlayFormTest, EditorFormHasEditorPartsAndNoMovingPieces) {
  Build(Stage());
  EXPECT_EQ(world.FindObjectsOfType<GroundEditorMesh>().size(), 17u);
  EXPECT_EQ(world.FindObjectsOfType<RampEditorMesh>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<EmptyEditorObject>().size(), 4u);
  EXPECT_TRUE(world.FindObjectsOfType<MobileObjectManager>().empty());
  // The bottom centre cube has ground on all sides and on top.
  EXPECT_TRUE(At({1, 0, 1})->GetComponent<GroundInfo>()->IsBuried());
  EXPECT_FALSE(At({1, 1, 1})->GetComponent<GroundInfo>()->IsBuried());
  EXPECT_FALSE(At({0, 0, 0})->GetComponent<GroundInfo>()->IsBuried());
}

TEST_F(PlayFormTest, RampsCoverABuriedBlockLikeGround) {
  const std::vector<std::string> around{GroundRecord({0, 0, 1}), GroundRecord({0, 0, -1}),
                                        GroundRecord({-1, 0, 0}), RampRecord({0, 1, 0}, 0.0f)};
  std::vector<std::string> records{GroundRecord({0, 0, 0}), RampRecord({1, 0, 0}, 0.0f)};
  records.insert(records.end(), around.begin(), around.end());
  Build(Join(records));
  EXPECT_TRUE(At({0, 0, 0})->GetComponent<GroundInfo>()->IsBuried());
  // Around a ramp only ramps count: ground beside it does not bury it.
  EXPECT_FALSE(At({1, 0, 0}, tags::RampMesh)->GetComponent<GroundInfo>()->IsBuried());
}

TEST_F(PlayFormTest, BuriedGoesByTagNotByGroundKind) {
  Build(Join({GroundRecord({0, 0, 0}, "Ground_Ice"), GroundRecord({1, 0, 0}),
              GroundRecord({-1, 0, 0}), GroundRecord({0, 0, 1}), GroundRecord({0, 0, -1}),
              GroundRecord({0, 1, 0})}));
  // Every kind of ground carries the same tag: buried is about the tag, not the kind.
  EXPECT_TRUE(At({0, 0, 0})->GetComponent<GroundInfo>()->IsBuried());
}

TEST_F(PlayFormTest, PlayFormSwapsEditorPartsForPlayBehaviours) {
  Build(Stage(), true);
  EXPECT_TRUE(world.FindObjectsOfType<GroundEditorMesh>().empty());
  EXPECT_TRUE(world.FindObjectsOfType<RampEditorMesh>().empty());
  EXPECT_TRUE(world.FindObjectsOfType<EmptyEditorObject>().empty());
  for (GameObject* block : world.FindGameObjectsWithTag(tags::GroundMesh)) {
    EXPECT_EQ(block->layer(), Layers::kPlayGround);
  }
  EXPECT_EQ(At({2, 1, 2}, tags::RampMesh)->layer(), Layers::kPlayGround);
  // Buried blocks are not there in play.
  EXPECT_EQ(At({1, 0, 1}), nullptr);
  EXPECT_EQ(world.FindGameObjectsWithTag(tags::GroundMesh).size(), 16u);

  const GameObject* player = Piece(world.Find("PlayerContainer"));
  const auto* mover = player->GetComponent<PlayerMovementManager>();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->PlayerID(), 0);
  EXPECT_EQ(player->layer(), Layers::kResetObjects);
  EXPECT_NE(At({0, 2, 2}, tags::IceCube)->GetComponent<IceCubeMovementManager>(), nullptr);
  EXPECT_EQ(At({1, 2, 2}, tags::SpikesCube), nullptr);
  EXPECT_NE(At({1, 2, 2}, tags::DeadCube), nullptr);
}

TEST_F(PlayFormTest, CoopPlayerMovesAsPlayerOne) {
  Build(Join({GroundRecord({0, 0, 0}), "Prefabs/Editor/PlayerCoop%TRANSLATE,0,1,0/"}), true);
  EXPECT_EQ(Piece(world.Find("PlayerContainer"))->GetComponent<PlayerMovementManager>()->PlayerID(),
            1);
}

// Stopping test play rebuilds the editor stage from the text written before it started: what
// play removed is back, and the shapes are the editor's again.
TEST_F(PlayFormTest, EditorStageComesBackFromTheTextAfterPlay) {
  Build(Stage());
  const std::string editorText = Text();
  ClearStage(world);
  Build(editorText, true);
  EXPECT_EQ(At({1, 0, 1}), nullptr);
  ClearStage(world);
  Build(editorText);
  EXPECT_NE(At({1, 0, 1}), nullptr);
  EXPECT_EQ(Text(), editorText);
}

// The play form is a stage the pieces move on: the player slides across the floor and stops
// in front of the wall; an ice cube pushed slides on to the wall.
TEST_F(PlayFormTest, PlayerSlidesOnAPlayFormStage) {
  std::vector<std::string> records;
  for (int x = 0; x < 6; ++x) {
    records.push_back(GroundRecord(glm::vec3(x, 0, 0)));
    records.push_back(GroundRecord(glm::vec3(x, 0, 1)));
  }
  records.push_back(GroundRecord({5, 1, 0}));
  records.push_back(GroundRecord({5, 1, 1}));
  records.push_back("Prefabs/Editor/PlayerContainer%TRANSLATE,0,1,0/");
  records.push_back("Prefabs/Editor/IceCube%TRANSLATE,2,1,1/ROTATION,0,0,0");
  Build(Join(records), true);
  Settle();
  auto* player = world.FindObjectOfType<PlayerMovementManager>();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->AddForce(UtilsVorbel::right));
  Settle();
  EXPECT_TRUE(UtilsVorbel::Equal(player->transform().position(), {4, 1, 0}));
  ASSERT_TRUE(player->AddForce(UtilsVorbel::forward));
  Settle();
  ASSERT_TRUE(player->AddForce(UtilsVorbel::left));
  Settle();
  auto* ice = world.FindObjectOfType<IceCubeMovementManager>();
  ASSERT_NE(ice, nullptr);
  // The player, at (4, 1, 1), pushed the cube at (2, 1, 1) from (3, 1, 1) to the left edge.
  EXPECT_TRUE(UtilsVorbel::Equal(ice->transform().position(), {0, 1, 1}))
      << ice->transform().position().x;
  EXPECT_TRUE(UtilsVorbel::Equal(player->transform().position(), {3, 1, 1}))
      << player->transform().position().x;
}

}  // namespace
}  // namespace jelly::test
