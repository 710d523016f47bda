#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/LevelCamera.h"
#include "core/LevelManager.h"
#include "core/ViewFit.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "leveltool/CampaignCheck.h"
#include "leveltool/LevelProposer.h"
#include "leveltool/LevelReport.h"
#include "leveltool/ScreenFit.h"
#include "leveltool/StageSketch.h"
#include "platform/TempFolder.h"
#include "play/HeadlessRun.h"
#include "play/HeadlessScript.h"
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

TEST(StageSketchTest, TheIceMarksBuildOnTheIceWorldsGround) {
  const std::string text = Text(
      "ground ice\n"
      "1IIP 1X 1A 2r<\n"
      "1I 1= 1G 1\n");
  World world;
  std::string error;
  ASSERT_NE(PlayableLevel::Build(world, text, error), nullptr) << error;
  for (const char* record : {
           "Prefabs/Editor/IceCube%TRANSLATE,0,1,0/",
           "Prefabs/Editor/Ground_Ice%TRANSLATE,1,2,0/",  // the ceiling over the lane
           "Prefabs/Editor/IceCube%TRANSLATE,0,1,1/",
           "Prefabs/Editor/IceCube%TRANSLATE,0,2,1/",
           "Prefabs/Editor/PlayerContainer%TRANSLATE,0,3,1/",  // on top of the stack
           "Prefabs/Editor/SpikesEditor%TRANSLATE,1,1,1/",
           "Prefabs/Editor/StalactiteCube%TRANSLATE,2,2,1/",
           "Prefabs/Editor/Ground_Ice%TRANSLATE,2,3,1/",  // what it hangs from
           "Prefabs/Editor/Ramp_Ice%TRANSLATE,3,2,1/ROTATION,0,90,0",
       }) {
    EXPECT_NE(text.find(record), std::string::npos) << record;
  }
  EXPECT_EQ(text.find("Forest"), std::string::npos);
  std::string again;
  EXPECT_TRUE(StageSketch::Parse(StageSketch::Parse("ground ice\n1P\n", again)->Text(), again)
                  ->LevelText()
                  .starts_with("Prefabs/Editor/Ground_Ice%"))
      << "the sketch's text keeps its ground";
}

TEST(StageSketchTest, TheDesertMarksBuildItsBlocksOnDesertGround) {
  const std::string text = Text(
      "ground desert\n"
      "1s 1b#2 1x 1L>W<M 1d#2 2r<\n"
      "1P 1 1 1 1G\n");
  World world;
  std::string error;
  ASSERT_NE(PlayableLevel::Build(world, text, error), nullptr) << error;
  for (const char* record : {
           "Prefabs/Editor/SandCube%TRANSLATE,0,0,1/ROTATION,0,0,0",
           "Prefabs/Editor/Desert_Button%TRANSLATE,1,1,1/ROTATION,0,0,0/"
           "PARENT,StoneButtonsContainer/ID,2",
           "Prefabs/Editor/Desert_Spikes%TRANSLATE,2,1,1/ROTATION,0,0,0",
           "Prefabs/Editor/Laser%TRANSLATE,3,1,1/ROTATION,0,90,0",
           "Prefabs/Editor/LaserX2%TRANSLATE,3,2,1/ROTATION,0,270,0",
           "Prefabs/Editor/MubbleLaser%TRANSLATE,3,3,1/ROTATION,0,0,0",
           "Prefabs/Editor/Desert_Door%TRANSLATE,4,1,1/ROTATION,0,0,0/"
           "PARENT,StoneButtonsContainer/ID,2",
           "Prefabs/Editor/Ground_Desert%TRANSLATE,0,0,0/",
           "Prefabs/Editor/Ramp_Desert%TRANSLATE,5,2,1/ROTATION,0,90,0",
       }) {
    EXPECT_NE(text.find(record), std::string::npos) << record;
  }
  EXPECT_EQ(text.find("Forest"), std::string::npos);
  EXPECT_EQ(text.find("TRANSLATE,0,0,1/ROTATION,0,0,0/PARENT,GroundContainer"), std::string::npos)
      << "the sand is the top block";
  EXPECT_EQ(text.find("TRANSLATE,4,0,1"), std::string::npos) << "the door sinks into the gap";
}

TEST(LevelProposerTest, DesertProposalsHoldTheirBlocksOnDesertGround) {
  LevelProposer proposer({"laser", "sand", "timer", "desert-spikes"}, 6, 5, 3);
  const std::string text = proposer.Next().Text();
  EXPECT_TRUE(text.starts_with("ground desert\n")) << text;
  for (const char* mark : {"M", "s", "b", "d", "x"}) {
    EXPECT_NE(text.find(mark, 14), std::string::npos) << mark << " in\n" << text;
  }
  std::string error;
  EXPECT_TRUE(StageSketch::Parse(text, error).has_value()) << error;
}

TEST(StageSketchTest, RefusesCellsItCannotRead) {
  for (const char* sketch : {"", "1P x\n", "0P\n", "1r\n", "1E\n", "1#7\n", "1PG\n", "1TD\n",
                             "1XG\n", "ground lava\n1P\n", "1M\n", "1L\n", "1sd\n", "1dx\n"}) {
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

// The levels are checked side by side, and what the check prints is the same on any number
// of threads but for each level's own time.
TEST(CampaignCheckTest, PrintsTheSameOnAnyThreadCount) {
  std::string printed[2];
  int codes[2] = {};
  for (int k = 0; k < 2; ++k) {
    CampaignCheck::Options options;
    options.folder = std::filesystem::path(JELLY_DATA_DIR) / "campaign";
    // The forest's first levels are its smallest: the sanitizer run plays them too.
    options.worlds = {"forest"};
    options.levels = {1, 2};
    options.threads = k == 0 ? 1 : 2;
    std::ostringstream out;
    codes[k] = CampaignCheck::Run(options, out);
    printed[k] = std::regex_replace(out.str(), std::regex(", [0-9.]+ s\n"), "\n");
  }
  EXPECT_NE(printed[0].find("forest/02: "), std::string::npos) << printed[0];
  EXPECT_EQ(printed[0], printed[1]);
  EXPECT_EQ(codes[0], codes[1]);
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

// Each world has its own ramps: a ramp of another world's set is named, each template once.
TEST(CampaignCheckTest, NamesTheRampsOfAnotherWorld) {
  const std::string forest = Text("1P 1r> 1 1G\n");
  const std::string ice = Text("ground ice\n1P 1r> 1 1G\n");
  const std::string desert = Text("ground desert\n1P 1r> 1r< 1G\n");
  const std::string forestRamp = "Prefabs/Editor/Ramp_Forest";
  const std::string desertRamp = "Prefabs/Editor/Ramp_Desert";
  const struct {
    std::string world, text;
    std::vector<std::string> foreign;
  } cases[] = {
      {"forest", forest, {}},
      {"desert", desert, {}},
      {"desert", forest, {forestRamp}},
      {"foresthard", forest, {}},  // a hard world has its world's looks
      {"icehard", forest, {forestRamp}},
      {"ice", ice + "$" + desert + "$" + forest, {desertRamp, forestRamp}},
      {"forest", Text("1P 1 1G\n"), {}},
      {"moon", forest, {}},  // no ramp of its own known: nothing to judge
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CampaignCheck::ForeignRamps(c.text, c.world), c.foreign) << c.world;
  }
}

TEST_F(LevelReportTest, TheCampaignCheckFailsALevelWithAnotherWorldsRamp) {
  std::filesystem::create_directories(folder_ / "desert");
  Write("README.md", "### desert\n| 01 | ramp | Up the ramp |\n");
  Write("desert/01.lvl", Text("1P 1r> 2 2G\n"));
  Write("desert/01.json", "{}");
  CampaignCheck::Options options;
  options.folder = folder_;
  options.threads = 1;
  std::ostringstream out;
  EXPECT_EQ(CampaignCheck::Run(options, out), 1);
  EXPECT_NE(out.str().find("FAIL desert/01: the ramp Prefabs/Editor/Ramp_Forest is another "
                           "world's: the desert world's is Prefabs/Editor/Ramp_Desert\n"),
            std::string::npos)
      << out.str();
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

TEST_F(LevelReportTest, NeedsTheStackWhenOnlyItsTopCubeMakesTheStop) {
  // Pushed under the low ceiling, the stack leaves its top cube before it: the stop beside the
  // goal. A lone cube would glide through.
  const auto gate = Write("gate.lvl", Text("ground ice\n. 1G . . . .\n1P 1II 1 1= 1 1\n"));
  const auto plain = Write("plain.lvl", Text("ground ice\n. . 1G .\n1P 1II 1 1\n"));
  const LevelReport split = LevelReport::Make(gate, std::nullopt, {"ice-stack"});
  ASSERT_TRUE(split.solved) << split.error;
  EXPECT_EQ(split.solution, (std::vector<std::string>{"swipe R", "swipe R", "swipe F"}));
  EXPECT_TRUE(split.mechanics.front().used) << split.mechanics.front().why;
  const LevelReport whole = LevelReport::Make(plain, std::nullopt, {"ice-stack"});
  ASSERT_TRUE(whole.solved) << whole.error;
  EXPECT_FALSE(whole.mechanics.front().used) << "the stack only stops where one cube would";
}

TEST_F(LevelReportTest, NeedsATeleportForItsJumpNotForTheBlockItIs) {
  // Judged with ground in its place: a teleport that only stops the slide beside the goal's
  // column is not needed, one whose jump is the only way up is.
  const struct {
    const char* name;
    const char* sketch;
    int optimum;
    bool used;
  } cases[] = {
      {"wall.lvl", "1 . 1G .\n1P 1 1 2T\n", 2, false},
      {"jump.lvl", ". . . 1T 1 1P\n2G 2T . . . .\n", 1, true},
  };
  for (const auto& c : cases) {
    const LevelReport report =
        LevelReport::Make(Write(c.name, Text(c.sketch)), std::nullopt, {"teleport"});
    ASSERT_TRUE(report.solved) << c.name << ": " << report.error;
    EXPECT_EQ(report.optimum, c.optimum) << c.name;
    EXPECT_EQ(report.mechanics.front().used, c.used)
        << c.name << ": " << report.mechanics.front().why;
  }
}

TEST(ScreenFitTest, AStalactiteWithNothingAboveWaitsOutOfSight) {
  // With no ceiling a stalactite hangs far above the stage in play.
  const std::string bare = Text("ground ice\n1P 1 1G\n") +
                           "$Prefabs/Editor/StalactiteCube%TRANSLATE,1,2,0/ROTATION,0,0,0";
  const std::vector<std::string> misfits = ScreenFit::Misfits(bare, std::nullopt);
  ASSERT_FALSE(misfits.empty());
  EXPECT_NE(misfits.front().find("block at 1,25,0"), std::string::npos) << misfits.front();
  EXPECT_TRUE(ScreenFit::Misfits(Text("ground ice\n1P 1A 1G\n"), std::nullopt).empty());
}

TEST_F(LevelReportTest, TellsTheDesertMechanicsTheOptimumNeeds) {
  const auto need = [&](const std::string& name, const std::string& sketch,
                        const std::vector<std::string>& mechanics) {
    const LevelReport report =
        LevelReport::Make(Write(name, Text(sketch)), std::nullopt, mechanics);
    EXPECT_TRUE(report.solved) << name << ": " << report.error;
    std::vector<bool> used;
    for (const LevelReport::Mechanic& m : report.mechanics) {
      used.push_back(m.used);
    }
    return used;
  };
  // The beam crosses the only way to the goal until the controller turns it aside.
  EXPECT_EQ(need("laser.lvl", "ground desert\n. . 1LvM .\n1G 1 1 1\n. . . 1P\n",
                 {"laser", "sand", "timer"}),
            (std::vector<bool>{true, false, false}));
  // The sand bridge is the only way across, and it falls behind the jelly.
  EXPECT_EQ(need("sand.lvl", "ground desert\n. . 1G\n1P 1s 1\n", {"sand", "laser"}),
            (std::vector<bool>{true, false}));
  // Two timer buttons lit together sink the door that bars the goal's row.
  EXPECT_EQ(need("timer.lvl", "ground desert\n1b 1 1 1b\n1 . . .\n1P 1 1d 1G\n",
                 {"timer", "desert-spikes"}),
            (std::vector<bool>{true, false}));
  // The third slide would reach the row of spikes as they rise: the play waits for them. Beside
  // the route they cost nothing.
  EXPECT_EQ(need("spikes.lvl", "ground desert\n1G 1x 1x 1x 1x 1\n. . . . . 1\n1P 1 1 1 1 1\n",
                 {"desert-spikes"}),
            std::vector<bool>{true});
  EXPECT_EQ(need("aside.lvl", "ground desert\n1 1x 1x 1\n1P 1 1 1G\n", {"desert-spikes"}),
            std::vector<bool>{false});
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

// The start view is framed for the window: the smallest size from 5 up to the level's camera
// size at which every block fits, framed again when the window changes shape; a level without
// a camera size keeps the framing by its stage's size.
TEST(StartFramingTest, FramesTheStartViewForEachScreenShape) {
  const std::string wide = Text("1P 1 1 1 1 1 1 1 1 1 1 1G\n");
  // Fourteen rows of fourteen: too large for a close view in any shape.
  std::string square;
  for (int row = 0; row < 14; ++row) {
    square += row == 0 ? "1P" : row == 13 ? "1G" : "1";
    square += " 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
  }
  const std::string large = Text(square);
  std::string error;
  const std::optional<HeadlessScript> frame = HeadlessScript::Parse("wait 0.05\n", error);
  ASSERT_TRUE(frame) << error;
  const struct {
    std::string text;
    std::optional<float> cameraSize;
    glm::ivec2 screen;
    // Nullopt: fits as tightly as the limits let it.
    std::optional<float> size;
  } cases[] = {
      {Text("1P 1 1G\n"), 12.0f, {1280, 720}, 5.0f},
      {large, 20.0f, {1280, 720}, std::nullopt},
      {large, 20.0f, {720, 1280}, std::nullopt},
      {large, 20.0f, {1000, 1000}, std::nullopt},
      {wide, 20.0f, {720, 1280}, std::nullopt},
      // Too close to fit in portrait: the level's own size stays.
      {wide, 5.0f, {720, 1280}, 5.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    LevelChallenges stage;
    stage.cameraSize = c.cameraSize;
    HeadlessRun run;
    ASSERT_TRUE(run.Load(c.text, stage, error)) << error;
    // The screen the camera draws into changes shape, as a window does.
    Camera& camera = PlayableLevel::MainCamera(*run.level());
    camera.SetTargetSize(c.screen);
    run.Run(*frame);
    const float size = camera.orthographicSize();
    const std::vector<glm::vec3> cells = PlayableLevel::StartViewCells(run.world(), c.text, &stage);
    const auto fits = [&] {
      return std::all_of(cells.begin(), cells.end(), [&camera](const glm::vec3& cell) {
        return ViewFit::Check(camera, cell) == ViewFit::Misfit::kNone;
      });
    };
    if (c.size) {
      EXPECT_FLOAT_EQ(size, *c.size);
      continue;
    }
    EXPECT_GT(size, LevelCamera::kMinOrthographicSize);
    EXPECT_LT(size, *c.cameraSize);
    EXPECT_TRUE(fits()) << size;
    camera.SetOrthographicSize(size - 0.05f);
    EXPECT_FALSE(fits()) << "a closer view fits too: " << size;
  }

  HeadlessRun plain;
  ASSERT_TRUE(plain.Load(wide, std::nullopt, error)) << error;
  const float framed = PlayableLevel::MainCamera(*plain.level()).orthographicSize();
  PlayableLevel::MainCamera(*plain.level()).SetTargetSize(glm::ivec2(720, 1280));
  plain.Run(*frame);
  EXPECT_EQ(PlayableLevel::MainCamera(*plain.level()).orthographicSize(), framed);
}

}  // namespace
}  // namespace jelly::test
