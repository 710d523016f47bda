#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "challenges/LevelChallenges.h"
#include "engine/World.h"
#include "platform/FixedDeviceInfo.h"
#include "platform/FixedWallClock.h"
#include "platform/RecordedDeviceActions.h"
#include "platform/headless/HeadlessPlatform.h"
#include "play/AppAudio.h"
#include "play/AppOptions.h"
#include "play/HeadlessScript.h"

namespace jelly {

class CheckStarsLevel;
class GameSession;
class LevelManager;

// A level text, or the game started in one of its screens, played by an input script with no
// window and no GL, at 1/60 s a frame. Touches go through the input manager as a finger would
// make them. After each command the run goes
// on until the stage is at rest (no piece, carrier or view moving) or 30 s of game time pass.
class HeadlessRun {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;
  static constexpr glm::ivec2 kScreenSize{1280, 720};
  static constexpr float kSettleLimit = 30.0f;
  // Waited out before each swipe: the level controller ignores swipes closer together.
  static constexpr float kSwipeGap = 0.55f;
  // A swipe's length as a share of the screen's shorter side, and its frames.
  static constexpr float kSwipeShare = 0.25f;
  static constexpr int kSwipeFrames = 6;

  // What a run does once its script has played (a screenshot of where it ended); its result is
  // the exit code.
  using Finish = std::function<int(HeadlessRun&)>;

  // The run the options ask for: the exit code, 0, or 2 after a message on `err` for a bad
  // level text or script. The report, when asked for, goes to `out`; `finish`, when given, has
  // the last word.
  static int Main(const AppOptions& options, std::ostream& out, std::ostream& err,
                  const Finish& finish = {});

  // The challenge file, or nullopt with `error` saying why it is refused.
  static std::optional<LevelChallenges> LoadChallenges(const std::filesystem::path& file,
                                                       std::string& error);

  // On a screen of this size (the interface lays out for it).
  explicit HeadlessRun(glm::ivec2 screenSize = kScreenSize);
  // Mixes the run's sound from now on, kept for WriteCapture; false (logged) when it cannot.
  bool CaptureAudio();
  bool WriteCapture(const std::filesystem::path& file);
  ~HeadlessRun();
  // Starts the game in the screen `scene` (the base scene first, no splash), on `dataFolder` or
  // a fresh folder of its own, in `language` when given, and runs until it is up; false with
  // `error` set when it does not come up.
  bool StartScene(const std::string& scene, const std::optional<std::filesystem::path>& dataFolder,
                  std::string& error, const std::optional<std::string>& language = std::nullopt);
  // Builds the level, judged by `challenges` when given; false with `error` set when it does
  // not build.
  bool Load(std::string_view levelText, const std::optional<LevelChallenges>& challenges,
            std::string& error);
  void Run(const HeadlessScript& script);
  // The report: state, counters, pieces, end, the stars when judged, and the log lines. Keys
  // keep a fixed order.
  nlohmann::ordered_json Report();

  // The stage as the commands left it, for tools that read it between commands (the solver).
  World& world() { return world_; }
  LevelManager* level() const { return level_; }
  // Game time of the last swipe: the next one waits until kSwipeGap after it.
  std::optional<double> lastSwipe() const { return lastSwipe_; }
  // Runs the frames the next swipe would wait first, so that it starts at once; false when
  // there were none.
  bool AwaitSwipeGap();

  // No piece, carrier, falling block or view of the level's stage moving (true with no level).
  static bool StageAtRest(World& world, const LevelManager* level);
  // The screen swipe, from and to, that reads as the world `direction` for the level's player.
  static std::pair<glm::vec2, glm::vec2> SwipeAcross(LevelManager& level, glm::vec2 screen,
                                                     const glm::vec3& direction);

 private:
  void Apply(const HeadlessScript::Command& command);
  // Presses the interface element at `path`; an error in the log when there is none to press.
  void TapUi(const std::string& path);
  void Frame();
  void Frames(int count);
  // The level's part of the report: state, counters, pieces, stars.
  void LevelReport(nlohmann::ordered_json& report);
  // Runs frames until at rest; false when the limit came first.
  bool Settle();
  bool AtRest();
  // A finger drawn from `from` to `to` over a few frames.
  void Swipe(glm::vec2 from, glm::vec2 to);
  // The swipe that reads as `direction` in the world, from a corner clear of the stage.
  void SwipeAlong(const glm::vec3& direction);
  static glm::vec2 ScreenPoint(World& world, glm::vec2 screen, const glm::vec3& point);

  // Before the world: its sound players go first.
  std::unique_ptr<AppAudio> audio_;
  FixedWallClock clock_;
  FixedDeviceInfo device_{"en"};
  // Opens nothing and quits nothing, but the report says what was asked.
  RecordedDeviceActions actions_;
  // Outlives the world, whose services point into it.
  std::unique_ptr<GameSession> session_;
  World world_;
  HeadlessPlatform platform_;
  LevelManager* level_ = nullptr;
  CheckStarsLevel* stars_ = nullptr;
  std::optional<double> lastSwipe_;
  // Script lines after which the stage did not come to rest in time.
  std::vector<int> unsettled_;
  int commandsRun_ = 0;
};

}  // namespace jelly
