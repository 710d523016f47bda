/*
 * Checks that a stage survives the trip into a level file and back, and that damaged text makes
 * the opening fail with a logged error. Both tests work on the fixture's world, which SetUp
 * prepares before each of them, and compare whole stages as record text.
 */
#include <string>

#include "EditorStage.h"
#include "levelfiles/LevelDataManager.h"
#include "levelfiles/MySerialize.h"
#include "levelfiles/PlayerFilesFixture.h"

namespace jelly {
namespace {

class LevelStorageTest : public test::PlayerFilesTest {
 protected:
  void SetUp() override { test::EditorStage::Prepare(world()); }
};

// Records are joined by $ with none after the last, and the tests compare this text character for
// character.
constexpr const char* kStage =
    "Prefabs/Editor/Ground_Forest%TRANSLATE,0,0,0/ROTATION,0,90,0/PARENT,GroundContainer$"
    "Prefabs/Editor/Ground_Forest%TRANSLATE,1,0,0/ROTATION,0,270,0/PARENT,GroundContainer$"
    "Prefabs/Editor/PlayerContainer%TRANSLATE,0,1,0/$"
    "Prefabs/Editor/GoalCube%TRANSLATE,1,1,0/ROTATION,0,0,0";

// The stage as it stands goes into the level file, and opening the level builds it again.
TEST_F(LevelStorageTest, SavedStageOpensAsItWas) {
  ASSERT_TRUE(LevelDataManager::LoadDataLevel(world(), kStage, false).ok());
  ASSERT_TRUE(LevelDataManager::SaveScene(world(), "Castle"));
  EXPECT_EQ(MySerialize::LoadXML(world(), "Castle"), kStage);
  // Without this clearing, the last comparison could pass on pieces left standing from the first
  // load.
  test::EditorStage::ClearStage(world());
  EXPECT_EQ(LevelDataManager::GetLevelData(world()), "");
  ASSERT_TRUE(LevelDataManager::LoadLevel(world(), "Castle").ok());
  EXPECT_EQ(LevelDataManager::GetLevelData(world()), kStage);
}

TEST_F(LevelStorageTest, DamagedLevelTextStopsTheOpening) {
  // Saving accepts the text although its TRANSLATE breaks off at a letter; the opening is what
  // fails.
  ASSERT_TRUE(MySerialize::SaveXML(world(), "Broken", "Prefabs/Editor/Ground_Forest%TRANSLATE,a"));
  const auto result = LevelDataManager::LoadLevel(world(), "Broken");
  ASSERT_FALSE(result.ok());
  EXPECT_TRUE(log().Contains(LogLevel::Error, *result.error));
}

}  // namespace
}  // namespace jelly
