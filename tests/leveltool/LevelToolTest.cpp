#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "leveltool/CampaignCheck.h"
#include "leveltool/LevelReport.h"
#include "leveltool/ScreenFit.h"
#include "leveltool/StageSketch.h"
#include "platform/TempFolder.h"
#include "play/PlayableLevel.h"

namespace jelly::test {
namespace {

std::string Text(std::string_view sketch) {
  std::string error;
  const std::optional<StageSketch> parsed = StageSketch::Parse(sketch, error);
  EXPECT_TRUE(parsed.has_value()) << error;
  return parsed ? parsed->LevelText() : std::string();
}

TEST(StageSketchTest, EveryMarkBuildsTheBlockItNames) {
  const std::string text = Text(
      "# a comment\n"
      "2G 2 1E2#3 1T .\n"
      "1P* 1r^ 1> 1B#1 2D#1\n");
  World world;
  std::string error;
  ASSERT_NE(PlayableLevel::Build(world, text, error), nullptr) << error;
  for (const char* record : {
           "Prefabs/Editor/Ramp_Forest%TRANSLATE,1,1,0/ROTATION,0,180,0",
           "Prefabs/Editor/DirectionalCube%TRANSLATE,2,1,0/ROTATION,0,270,0",
           "Prefabs/Editor/Button%TRANSLATE,3,1,0/ROTATION,0,0,0/PARENT,StoneButtonsContainer/ID,1",
           "Prefabs/Editor/StoneDoor%TRANSLATE,4,1,0/ROTATION,0,0,0/PARENT,StoneButtonsContainer/"
           "ID,1",
           "Prefabs/Editor/MobileCube%TRANSLATE,2,0,1/ROTATION,0,0,0/PARENT,MobileCubesContainer/"
           "ORIGIN,2,0,1/END,2,2,1/ID,3",
           "Prefabs/Editor/Teleport%TRANSLATE,3,0,1/",
           "Prefabs/Editor/GoalCube%TRANSLATE,0,2,1/",
           "Prefabs/Editor/PlayerContainer%TRANSLATE,0,1,0/",
       }) {
    EXPECT_NE(text.find(record), std::string::npos) << record;
  }
  EXPECT_EQ(text.find("Ground_Forest%TRANSLATE,4,1,0"), std::string::npos) << "the door is the top";
  std::string again;
  EXPECT_EQ(StageSketch::Parse(
                StageSketch::Parse(text.empty() ? "1" : "2G 1\n1P* 1\n", again)->Text(), again)
                ->Gem(),
            glm::ivec3(0, 1, 0));
}

TEST(StageSketchTest, RefusesCellsItCannotRead) {
  for (const char* sketch : {"", "1P x\n", "0P\n", "1r\n", "1E\n", "1#7\n", "1PG\n", "1TD\n"}) {
    std::string error;
    EXPECT_FALSE(StageSketch::Parse(sketch, error).has_value()) << sketch;
    EXPECT_FALSE(error.empty()) << sketch;
  }
}

TEST(CampaignCheckTest, TheShapeKeyIgnoresTurningMirroringAndMoving) {
  const std::string level = Text("1G 1 .\n1P 1> 1\n");
  // A quarter turn (far row becomes the right column), a mirror, and a shift: arrows turn too.
  const std::string turned = Text("1P 1G\n1v 1\n1 .\n");
  const std::string mirrored = Text(". 1 1G\n1 1< 1P\n");
  EXPECT_EQ(CampaignCheck::ShapeKey(level), CampaignCheck::ShapeKey(turned));
  EXPECT_EQ(CampaignCheck::ShapeKey(level), CampaignCheck::ShapeKey(mirrored));
  EXPECT_NE(CampaignCheck::ShapeKey(level), CampaignCheck::ShapeKey(Text("1G 1 .\n1P 1^ 1\n")));
}

TEST(CampaignCheckTest, ReadsTheMechanicsOfEachLevelFromTheReadme) {
  const CampaignCheck::Curriculum taught = CampaignCheck::ReadCurriculum(
      "# Campaign\n| 01 | not a world yet | x |\n### forest\n| Level | Teaches | Idea |\n"
      "|---|---|---|\n| 01 | slide | First swipe |\n| 12 | elevator + arrow | Both |\n"
      "### ice\n| 03 | ramp | Up |\n");
  ASSERT_EQ(taught.size(), 2u);
  EXPECT_EQ(taught.at("forest").at(1), std::vector<std::string>{"slide"});
  EXPECT_EQ(taught.at("forest").at(12), (std::vector<std::string>{"elevator", "arrow"}));
  EXPECT_EQ(taught.at("ice").at(3), std::vector<std::string>{"ramp"});
}

class LevelReportTest : public TempFolderTest {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto file = folder_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
};

TEST_F(LevelReportTest, CountsDeadEndsAndTellsWhichMechanicsTheOptimumNeeds) {
  // Straight on, the slide presses the button and the door it raises bars the way for good;
  // round by the far row it wins in four.
  const auto trap = Write("trap.lvl", Text("1 1 1 . .\n1P 1B 1 1D 1G\n"));
  const LevelReport report = LevelReport::Make(trap, std::nullopt, {"button", "slide"});
  ASSERT_TRUE(report.error.empty()) << report.error;
  EXPECT_TRUE(report.solved);
  EXPECT_TRUE(report.proved);
  EXPECT_EQ(report.optimum, 4);
  EXPECT_GT(report.deadEnds, 0u);
  EXPECT_LT(report.deadEnds, report.states);
  ASSERT_EQ(report.mechanics.size(), 2u);
  EXPECT_FALSE(report.mechanics[0].used) << "without the button it is one move";
  EXPECT_EQ(report.mechanics[0].why, "1 moves without it");
  EXPECT_TRUE(report.mechanics[1].used);

  const auto ramp = Write("ramp.lvl", Text("2G 2 2\n1 1r^ 1\n1 1P 2\n"));
  const auto stage = Write("ramp.json", R"({"firstLogroType":"MOVEMENTS","firstLogroValue":9,)"
                                        R"("secondLogroType":"GEM","gem":[2,2,2]})");
  const LevelReport up = LevelReport::Make(ramp, stage, {"ramp"});
  ASSERT_TRUE(up.solved);
  EXPECT_TRUE(up.mechanics.front().used) << up.mechanics.front().why;
  EXPECT_TRUE(up.gemReachable);
  ASSERT_EQ(up.challenges.size(), 2u);
  EXPECT_TRUE(up.challenges[0].met);
  EXPECT_TRUE(up.challenges[1].met);
}

TEST_F(LevelReportTest, NeedsTheIceCubeThatMakesTheStop) {
  // Pushed to the edge, the cube stops the next slide at the foot of the goal's column; the
  // stage holds no spikes and drops no stalactite.
  const auto push = Write("push.lvl", Text(". . 1G .\n. . 1 .\n1P 1 1 1\n") +
                                          "$Prefabs/Editor/IceCube%TRANSLATE,1,1,0/ROTATION,0,0,0");
  const LevelReport report = LevelReport::Make(push, std::nullopt, {"ice", "spikes", "stalactite"});
  ASSERT_TRUE(report.solved) << report.error;
  EXPECT_EQ(report.optimum, 3);
  ASSERT_EQ(report.mechanics.size(), 3u);
  EXPECT_TRUE(report.mechanics[0].used) << report.mechanics[0].why;
  EXPECT_FALSE(report.mechanics[1].used);
  EXPECT_FALSE(report.mechanics[2].used) << report.mechanics[2].why;
}

TEST(ScreenFitTest, ASmallStageFitsAndAWideOneSpillsInPortrait) {
  EXPECT_TRUE(ScreenFit::Misfits(Text("1P 1 1G\n"), std::nullopt).empty());
  LevelChallenges close;
  close.cameraSize = 5.0f;
  const std::vector<std::string> misfits =
      ScreenFit::Misfits(Text("1P 1 1 1 1 1 1 1 1 1 1 1G\n"), close);
  ASSERT_FALSE(misfits.empty());
  EXPECT_NE(misfits.front().find("portrait"), std::string::npos) << misfits.front();
}

TEST(ScreenFitTest, APieceBehindATallColumnIsHidden) {
  EXPECT_TRUE(ScreenFit::Hidden(Text("1 1G\n1P 1\n"), std::nullopt).empty());
  // The near corner is nearest the camera: a column there stands between it and the goal.
  const std::vector<std::string> hidden = ScreenFit::Hidden(Text("1 1G\n4P 1\n"), std::nullopt);
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden.front(), "hidden: the goal at 1,1,1");
}

}  // namespace
}  // namespace jelly::test
