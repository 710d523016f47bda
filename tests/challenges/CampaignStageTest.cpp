/*
 * Checks how a campaign stage is found from a world index and a level number, and what is refused.
 * Each test writes small level and stage data files into a temporary folder, loads through
 * Resources rooted there, and looks at the result or at the captured log.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "challenges/CampaignStage.h"
#include "localisation/Resources.h"
#include "platform/TempFolder.h"

namespace jelly::test {
namespace {

using Type = LevelLogros::LogrosType;

class CampaignStageTest : public TempFolderTest {
 protected:
  // The world's subfolder is created on demand, and binary mode keeps the bytes exactly as given.
  void Write(const std::string& file, const std::string& text) {
    const auto path = folder_ / "campaign" / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::optional<CampaignStage> Load(int world, int level) {
    return CampaignStage::Load(Resources(folder_), world, level, log_);
  }
};

// World 1 is ice and level 7 is padded to 07 in the file name, while the scene name keeps the
// plain 7.
TEST_F(CampaignStageTest, LoadsTheLevelTextAndItsStageDataByWorldAndNumber) {
  Write("ice/07.lvl", "LEVEL");
  Write("ice/07.json", R"({"firstLogroType":"GEM","gem":[1,1,0],"music":"ice"})");
  const auto stage = Load(1, 7);
  ASSERT_TRUE(stage.has_value());
  EXPECT_EQ(stage->levelText, "LEVEL");
  EXPECT_EQ(stage->data.logros.firstLogroType, Type::GEM);
  EXPECT_EQ(stage->data.gem, glm::ivec3(1, 1, 0));
  EXPECT_EQ(stage->SceneName(), "icelevels_7");
  EXPECT_EQ(CampaignStage::ResourceName(5, 24), "Campaign/deserthard/24");
}

TEST_F(CampaignStageTest, RefusesLevelsOutOfRangeMissingOrWithBrokenStageData) {
  Write("forest/01.lvl", "LEVEL");
  Write("forest/02.lvl", "LEVEL");
  Write("forest/02.json", R"({"gem":[1]})");
  // The first four pairs are out of range. Level 1 of world 0 has its text but no stage data, and
  // level 2 has a gem with one coordinate instead of three. Only the first pair names its type;
  // the list takes its element type from it.
  for (const auto& [world, level] : {std::pair{0, 0}, {0, 25}, {6, 1}, {-1, 1}, {0, 1}, {0, 2}}) {
    SCOPED_TRACE(std::to_string(world) + " " + std::to_string(level));
    // Without this an error logged by the case before would satisfy the check below.
    log_.ClearCaptured();
    EXPECT_FALSE(Load(world, level).has_value());
    EXPECT_TRUE(Logged(LogLevel::Error));
  }
  // In turn: no number, a number that is not one, an unknown world, and a letter after the digits.
  for (const char* scene : {"forestlevels", "forestlevels_x", "woods_3", "forestlevels_3b"}) {
    log_.ClearCaptured();
    EXPECT_FALSE(CampaignStage::ForScene(scene, log_).has_value()) << scene;
    EXPECT_TRUE(Logged(LogLevel::Error));
  }
}

}  // namespace
}  // namespace jelly::test
