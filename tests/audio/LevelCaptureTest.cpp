#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "AudioRig.h"
#include "core/LevelManager.h"
#include "core/LevelServices.h"
#include "engine/GameObject.h"
#include "objects/Laser.h"
#include "play/HeadlessRun.h"
#include "play/PlayableLevel.h"

namespace jelly::testing {
namespace {

// A level played headless with its sound captured: the swipe's blop as the move starts, the
// gem's chime as the piece passes it and the jingle as it reaches the goal, each in its window
// and not before.
TEST(LevelCapture, HoldsTheMoveGemAndJingleAtTheirMoments) {
  std::string error;
  const auto text = PlayableLevel::ReadFile(
      std::filesystem::path(JELLY_DATA_DIR) / "levels/tests/win.txt", error);
  ASSERT_TRUE(text) << error;
  HeadlessRun run;
  ASSERT_TRUE(run.CaptureAudio());
  ASSERT_TRUE(run.Load(*text, std::nullopt, error)) << error;
  // The row runs from x = 0 to the goal at x = 4; the gem waits on the way.
  run.world().Instantiate("Prefabs/Editor/Gem", {2.0f, 1.5f, 0.0f});

  // Moments as the audio clock saw them, a frame after the frame that made them.
  std::optional<double> moved, gem, goal;
  World& world = run.world();
  LevelManager* level = run.level();
  world.AddFrameHook([&](World& w) {
    const double now = w.time() - 1.0 / 60.0;
    if (!moved && level->CurrentInfo().movementsCount > 0) {
      moved = now;
    }
    if (!gem && level->CurrentInfo().GetGem()) {
      gem = now;
    }
    if (!goal && LevelManager::levelState(w) == LevelManager::State::END) {
      goal = now;
    }
  });
  const std::optional<HeadlessScript> script = HeadlessScript::Parse("swipe R\nwait 1\n", error);
  ASSERT_TRUE(script) << error;
  run.Run(*script);
  ASSERT_TRUE(moved && gem && goal);
  ASSERT_LT(*moved, *gem);
  ASSERT_LT(*gem, *goal);

  const auto file = std::filesystem::temp_directory_path() /
                    ("jelly-level-capture-" + std::to_string(getpid()) + ".wav");
  ASSERT_TRUE(run.WriteCapture(file));
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(file);
  Log log;
  const auto capture = AudioClip::FromWav("capture", bytes, log);
  ASSERT_NE(capture, nullptr);
  ASSERT_EQ(capture->channels(), 2);
  const std::vector<std::int16_t>& s = capture->samples();
  // The audio clock starts a frame before the world's: the first hook renders the first frame.
  const auto at = [](double seconds) { return FramesOf(seconds); };

  // Nothing is heard before the swipe (a level outside the campaign has no music).
  EXPECT_EQ(Rms(s, 0, at(*moved) - at(0.02)), 0.0);
  EXPECT_GT(Rms(s, at(*moved), at(*moved + 0.1)), 0.02);
  // The gem's first note, E5, comes with the gem.
  const double gemNote = 659.3;
  EXPECT_LT(Strength(s, at(*gem - 0.1), at(*gem - 0.02), gemNote), 0.002);
  EXPECT_GT(Strength(s, at(*gem), at(*gem + 0.06), gemNote), 0.01);
  // The jingle's first note, C5, comes with the goal.
  const double jingleNote = 523.3;
  EXPECT_LT(Strength(s, at(*gem), at(*goal - 0.02), jingleNote), 0.002);
  EXPECT_GT(Strength(s, at(*goal), at(*goal + 0.1), jingleNote), 0.01);
}

}  // namespace
}  // namespace jelly::testing

namespace jelly::testing {
namespace {

// A stage with two lasers hums, once: the loop's 110 Hz is there at the level of a single hum.
TEST(LevelCapture, LasersHumThroughTheirOwnPlayer) {
  std::string error;
  const auto text = PlayableLevel::ReadFile(
      std::filesystem::path(JELLY_DATA_DIR) / "levels/tests/laser.txt", error);
  ASSERT_TRUE(text) << error;
  HeadlessRun run;
  ASSERT_TRUE(run.CaptureAudio());
  ASSERT_TRUE(run.Load(*text, std::nullopt, error)) << error;
  // A second laser, away from the stage.
  ASSERT_NE(run.world().Instantiate("Prefabs/Editor/Laser", {20.0f, 1.0f, 20.0f}), nullptr);
  const std::optional<HeadlessScript> script = HeadlessScript::Parse("wait 1\n", error);
  ASSERT_TRUE(script) << error;
  run.Run(*script);
  ASSERT_EQ(run.world().FindObjectsOfType<Laser>().size(), 2u);
  const auto file = std::filesystem::temp_directory_path() /
                    ("jelly-laser-capture-" + std::to_string(getpid()) + ".wav");
  ASSERT_TRUE(run.WriteCapture(file));
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(file);
  Log log;
  const auto capture = AudioClip::FromWav("capture", bytes, log);
  ASSERT_NE(capture, nullptr);
  const std::int64_t end = capture->frames();
  const double hum = Strength(capture->samples(), end - FramesOf(0.5), end, 110.0);
  // The clip's 110 Hz at volume 0.2, panned to the middle; two hums would be twice that.
  EXPECT_GT(hum, 0.02);
  EXPECT_LT(hum, 0.08);
}

}  // namespace
}  // namespace jelly::testing

namespace jelly::testing {
namespace {

// A campaign level plays its world's loop, the hard worlds theirs; one outside the campaign, or
// under the editor's test play, changes no music.
TEST(LevelMusic, FollowsTheWorldInTheSceneName) {
  struct Case {
    const char* scene;
    std::string_view music;  // empty: none
    bool editor;
  };
  for (const Case& c : {Case{"forestlevels_2", AudioManagerExtended::kForestMusic, false},
                        Case{"icelevels_7", AudioManagerExtended::kIceMusic, false},
                        Case{"desertlevels_24", AudioManagerExtended::kDesertMusic, false},
                        Case{"icehard_3", AudioManagerExtended::kHardWorldsMusic, false},
                        Case{"deserthard_1", AudioManagerExtended::kHardWorldsMusic, false},
                        Case{"forestlevels_2", {}, true}, Case{"", {}, false}}) {
    SCOPED_TRACE(c.scene);
    std::string error;
    const auto text = PlayableLevel::ReadFile(
        std::filesystem::path(JELLY_DATA_DIR) / "levels/tests/win.txt", error);
    ASSERT_TRUE(text) << error;
    HeadlessRun run;
    ASSERT_TRUE(run.CaptureAudio());
    LevelServices& services = run.world().context().Get<LevelServices>();
    services.sceneName = c.scene;
    services.editorPresent = c.editor;
    ASSERT_TRUE(run.Load(*text, std::nullopt, error)) << error;
    const AudioManagerExtended* audio = AudioManagerExtended::Existing(run.world());
    ASSERT_NE(audio, nullptr);
    const AudioVoice* active = audio->getActiveMusicAudioSource();
    if (c.music.empty()) {
      EXPECT_EQ(active->clip(), nullptr);
    } else {
      ASSERT_NE(active->clip(), nullptr);
      EXPECT_EQ(active->clip()->name(), c.music);
      EXPECT_TRUE(active->isPlaying());
    }
  }
}

}  // namespace
}  // namespace jelly::testing
