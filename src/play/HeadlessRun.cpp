/*
 * Plays a level or a game screen from a script, with no window, and describes the outcome as JSON.
 * Main reads the inputs, begins with StartScene or Load, and then calls Run and Report. Each
 * command goes in as queued input or a direct call, after which Settle steps frames until AtRest
 * finds nothing moving or the time limit passes. level_ is fixed after Load, but in a session it
 * is looked up again as screens change. Limits and gaps are measured in world time, not real time.
 */
#include "play/HeadlessRun.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "challenges/CheckStarsLevel.h"
#include "core/IceCubeMovementManager.h"
#include "core/InputManager.h"
#include "core/LevelCamera.h"
#include "core/LevelManager.h"
#include "core/MovingCarrier.h"
#include "core/PlayerMovementManager.h"
#include "core/ViewFit.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "flow/MenusManager.h"
#include "flow/SceneControl.h"
#include "levelfiles/LevelText.h"
#include "localisation/LanguageManager.h"
#include "objects/SandCube.h"
#include "objects/StalactiteCube.h"
#include "platform/PlatformServices.h"
#include "play/GameSession.h"
#include "play/PlayableLevel.h"
#include "ui/PopUpDialogTimmer.h"

namespace jelly {

namespace {

// Corner the swipes start from, clear of the stage, so their tap ray meets nothing.
constexpr float kSwipeCornerInset = 60.0f;

// Positions rounded to a thousandth, so float noise does not change the report.
nlohmann::ordered_json Position(const glm::vec3& p) {
  // 1.23456 becomes 1.235. -0.0004 rounds to negative zero, which equals 0.0 and is therefore
  // returned as plain 0.
  auto round = [](float v) {
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
  };
  return nlohmann::ordered_json::array({round(p.x), round(p.y), round(p.z)});
}

// The names are picked by the enum's number, so they must stay in the order of
// LevelManager::State.
std::string_view StateName(LevelManager::State state) {
  constexpr std::string_view kNames[] = {"INTRO",         "IDLE", "PLAYER_MOVE",
                                         "CAMERA_ROTATE", "END",  "MAX"};
  return kNames[static_cast<std::size_t>(state)];
}

nlohmann::ordered_json Counters(const LevelInfo& info) {
  // ordered_json keeps the keys in the order they are set, so two reports can be compared line by
  // line.
  nlohmann::ordered_json counters;
  counters["movementsCount"] = info.movementsCount;
  counters["cameraMovementsCount"] = info.cameraMovementsCount;
  counters["levelTimer"] = std::round(static_cast<double>(info.levelTimer) * 1000.0) / 1000.0;
  counters["timesReset"] = info.timesReset;
  counters["elevatorInteractionCount"] = info.elevatorInteractionCount;
  counters["teleportsCount"] = info.teleportsCount;
  counters["directionalInteractionCount"] = info.directionalInteractionCount;
  counters["gemObtained"] = info.gemObtained;
  counters["levelCompleted"] = info.levelCompleted;
  counters["iceMovementsCount"] = info.iceMovementsCount;
  counters["stalactitesCount"] = info.stalactitesCount;
  counters["iceCubeDestroyed"] = info.iceCubeDestroyed;
  counters["laserActiveCount"] = info.laserActiveCount;
  counters["sandFall"] = info.sandFall;
  return counters;
}

}  // namespace

// Returns 2 when an input cannot be read or used, 1 when the sound cannot be mixed or written, and
// otherwise what `finish` returns, or 0 without one. The options must hold a scene or a level
// text, because without a scene the text is used directly.
int HeadlessRun::Main(const AppOptions& options, std::ostream& out, std::ostream& err,
                      const Finish& finish) {
  std::string error;
  std::optional<std::string> text;
  if (options.levelText) {
    text = PlayableLevel::ReadFile(*options.levelText, error);
    if (!text) {
      err << "jellyslide: level text: " << error << "\n";
      return 2;
    }
  }
  // An empty script is the default: with no input file the level or scene still starts, settles
  // and can be reported.
  std::optional<HeadlessScript> script = HeadlessScript::Parse("", error);
  if (options.inputScript) {
    const std::optional<std::string> lines = PlayableLevel::ReadFile(*options.inputScript, error);
    script = lines ? HeadlessScript::Parse(*lines, error) : std::nullopt;
    if (!script) {
      err << "jellyslide: input script " << options.inputScript->string() << ": " << error << "\n";
      return 2;
    }
  }
  std::optional<LevelChallenges> challenges;
  if (options.challenges) {
    challenges = LoadChallenges(*options.challenges, error);
    if (!challenges) {
      err << "jellyslide: challenges " << options.challenges->string() << ": " << error << "\n";
      return 2;
    }
  }
  HeadlessRun run(options.windowSize.value_or(kScreenSize));
  // Sound is attached before anything is loaded, so the mix can take in the opening too.
  if (options.audioCapture && !run.CaptureAudio()) {
    err << "jellyslide: the sound cannot be mixed\n";
    return 1;
  }
  if (options.scene) {
    if (!run.StartScene(*options.scene, options.dataDir, error, options.language)) {
      err << "jellyslide: scene " << *options.scene << ": " << error << "\n";
      return 2;
    }
  } else if (!run.Load(*text, challenges, error)) {
    err << "jellyslide: level text " << options.levelText->string() << ": " << error << "\n";
    return 2;
  }
  // A scene run has already chosen its language inside StartScene, before its screens were built.
  if (options.language && !options.scene) {
    LanguageManager::Choose(run.world(), *options.language);
  }
  run.Run(*script);
  if (options.audioCapture && !run.WriteCapture(*options.audioCapture)) {
    err << "jellyslide: the audio capture cannot be written to " << options.audioCapture->string()
        << "\n";
    return 1;
  }
  if (options.report) {
    out << run.Report().dump(2) << "\n";
  }
  // `finish` sees the run while its world is still alive, and its result becomes the exit code.
  return finish ? finish(run) : 0;
}

std::optional<LevelChallenges> HeadlessRun::LoadChallenges(const std::filesystem::path& file,
                                                           std::string& error) {
  // A silent log of its own catches what the loader says; its last line becomes the error, so the
  // caller prints it once with the file's name.
  Log log;
  log.SetEcho(false);
  log.StartCapture();
  std::optional<LevelChallenges> challenges = LevelChallenges::Load(file, log);
  if (!challenges) {
    error = log.Captured().empty() ? "cannot be read" : log.Captured().back().text;
  }
  return challenges;
}

// A fixed date and a fixed frame length keep a run from depending on when or how fast it is made.
// The log is captured instead of echoed, and Report lists its lines.
HeadlessRun::HeadlessRun(glm::ivec2 screenSize)
    : clock_(LocalDateTime{2026, 1, 1, 12, 0, 0, 0}),
      platform_(HeadlessOptions{screenSize, kFrameTime, 0}) {
  world_.log().SetEcho(false);
  world_.log().StartCapture();
}

bool HeadlessRun::CaptureAudio() {
  audio_ = AppAudio::Open(OpenAlAudio::Output::Capture, world_.log());
  if (!audio_) {
    return false;
  }
  audio_->Attach(world_);
  return true;
}

bool HeadlessRun::WriteCapture(const std::filesystem::path& file) {
  // Also false when CaptureAudio was not called or failed.
  return audio_ != nullptr && audio_->WriteCapture(file, world_.log());
}

HeadlessRun::~HeadlessRun() = default;

bool HeadlessRun::StartScene(const std::string& scene,
                             const std::optional<std::filesystem::path>& dataFolder,
                             std::string& error, const std::optional<std::string>& language) {
  session_ = std::make_unique<GameSession>(world_, dataFolder, clock_, device_);
  // Set before Start, so quit requests and opened items are recorded from the first frame on and
  // Report can show them.
  world_.context().Get<PlatformServices>().actions = &actions_;
  if (language) {
    // Before the screens are built, as a player's earlier choice would be.
    LanguageManager::Choose(world_, *language);
  }
  if (!session_->Start(scene)) {
    error = "no such scene";
    return false;
  }
  if (!Settle()) {
    unsettled_.push_back(0);
  }
  return true;
}

bool HeadlessRun::Load(std::string_view levelText, const std::optional<LevelChallenges>& challenges,
                       std::string& error) {
  level_ = PlayableLevel::Build(world_, levelText, error, challenges ? &*challenges : nullptr);
  if (level_ == nullptr) {
    return false;
  }
  if (challenges) {
    // The star check is added only when stage data was given; without it stars_ stays null and the
    // report has no "stars".
    stars_ = &level_->gameObject().AddComponent<CheckStarsLevel>(challenges->logros);
  }
  // The pieces settle onto the stage before the first command.
  if (!Settle()) {
    unsettled_.push_back(0);
  }
  return true;
}

void HeadlessRun::Run(const HeadlessScript& script) {
  for (const HeadlessScript::Command& command : script.commands()) {
    if (session_) {
      // Screens come and go: the command meets the level of the screen shown now, if any.
      level_ = world_.FindObjectOfType<LevelManager>();
    }
    Apply(command);
    // Counts refused and unsettled commands too, so the number tells how far the script was
    // played, not how much of it worked.
    ++commandsRun_;
    if (!Settle()) {
      unsettled_.push_back(command.line);
    }
  }
}

// Feeds one command to the game. Taps, keys and the stick are queued for the next frame and given
// two frames here; Run then settles the rest. A command that cannot be carried out logs an error
// and the script goes on.
void HeadlessRun::Apply(const HeadlessScript::Command& command) {
  using Kind = HeadlessScript::Command::Kind;
  switch (command.kind) {
    case Kind::Swipe:
      SwipeAlong(command.vector);
      break;
    case Kind::SwipeScreen: {
      // The vector is an offset in pixels from the middle: on a 1000 x 800 screen (100, 0) swipes
      // from (500, 400) to (600, 400).
      const glm::vec2 centre = glm::vec2(platform_.screenSize()) * 0.5f;
      Swipe(centre, centre + glm::vec2(command.vector));
      break;
    }
    case Kind::Tap:
      // The vector is a point in the world, projected through the camera as it stands now, so an
      // earlier turn of the view moves the tap.
      platform_.QueueTap(HeadlessPlatform::kNextFrame,
                         ScreenPoint(world_, glm::vec2(platform_.screenSize()), command.vector));
      Frames(2);
      break;
    // Calls the camera directly instead of queuing input, so no frames are stepped here; Settle
    // waits for the turn to finish.
    case Kind::Rotate:
      if (level_ == nullptr) {
        world_.log().Error("Script line " + std::to_string(command.line) +
                           ": no level to turn the view of");
      } else if (command.left) {
        level_->GetLevelCamera()->LeftRotate();
      } else {
        level_->GetLevelCamera()->RightRotate();
      }
      break;
    case Kind::TapUi:
      TapUi(command.path);
      break;
    case Kind::Key:
      platform_.QueueKeyPress(HeadlessPlatform::kNextFrame, command.key);
      Frames(2);
      break;
    case Kind::Stick:
      platform_.QueueRightStick(HeadlessPlatform::kNextFrame, glm::vec2(command.vector));
      Frames(2);
      break;
    case Kind::Wait:
      // Rounded up, so a wait is not cut short: with frames of 0.02 s, 0.05 s gives 2.5 and so 3
      // frames.
      Frames(static_cast<int>(std::ceil(command.seconds / kFrameTime)));
      break;
  }
}

// Frames, Settle and AwaitSwipeGap all advance the world through this one step, so input and time
// move together.
void HeadlessRun::Frame() {
  InputManager::StepWithPlatform(world_, platform_);
}

void HeadlessRun::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    Frame();
  }
}

// Steps at least one frame before looking, so that a movement just asked for can begin and be
// seen. AtRest is asked once more at the end: a stage that comes to rest on the very last frame
// still counts as settled.
bool HeadlessRun::Settle() {
  const double limit = world_.time() + kSettleLimit;
  do {
    Frame();
  } while (!AtRest() && world_.time() < limit);
  return AtRest();
}

bool HeadlessRun::AtRest() {
  // A fade counts as movement even with no level shown, so the next command does not meet a
  // half-changed screen.
  if (const SceneControl* control = SceneControl::Existing(world_);
      control != nullptr && control->isFading) {
    return false;
  }
  if (session_) {
    // Looked up at each check, since a screen change during settling may have removed the level
    // the pointer named.
    level_ = world_.FindObjectOfType<LevelManager>();
  }
  return StageAtRest(world_, level_);
}

// Whether nothing on the stage still moves. No level counts as at rest, which lets menu screens
// settle.
bool HeadlessRun::StageAtRest(World& world, const LevelManager* level) {
  if (level == nullptr) {
    return true;
  }
  const LevelManager::State state = LevelManager::levelState(world);
  // INTRO, IDLE and END pass this test, so a finished level is at rest as soon as its pieces are.
  if (state == LevelManager::State::PLAYER_MOVE || state == LevelManager::State::CAMERA_ROTATE ||
      level->GetLevelCamera()->controlCamera()) {
    return false;
  }
  // A player that entered its goal keeps its path while it floats there.
  for (MobileObjectManager* piece : world.FindObjectsOfType<MobileObjectManager>()) {
    // Null for pieces that are not players, which skips the reset test for them. Falling counts
    // even on a goal, unlike moving.
    const auto* player = dynamic_cast<const PlayerMovementManager*>(piece);
    if ((piece->IsMoving() && !piece->IsOnGoal()) || piece->Falling() ||
        (player != nullptr && player->IsResetting())) {
      return false;
    }
  }
  // Elevators and doors are found by what they do; falling sand and stalactites move too.
  for (const MovingCarrier* carrier : world.FindObjectsOfType<MovingCarrier>()) {
    if (carrier->OnMove()) {
      return false;
    }
  }
  const auto sandFalls = world.FindObjectsOfType<SandCube>();
  const auto stalactites = world.FindObjectsOfType<StalactiteCube>();
  return std::none_of(sandFalls.begin(), sandFalls.end(),
                      [](const SandCube* sand) { return sand->Falling(); }) &&
         std::none_of(stalactites.begin(), stalactites.end(),
                      [](const StalactiteCube* stalactite) { return stalactite->IsFalling(); });
}

// Steps frames until kSwipeGap has passed since the last swipe ended, and tells whether it had to.
// Before the first swipe lastSwipe_ is empty and there is no wait.
bool HeadlessRun::AwaitSwipeGap() {
  bool waited = false;
  while (lastSwipe_ && world_.time() - *lastSwipe_ < kSwipeGap) {
    Frame();
    waited = true;
  }
  return waited;
}

void HeadlessRun::Swipe(glm::vec2 from, glm::vec2 to) {
  AwaitSwipeGap();
  platform_.QueueSwipe(HeadlessPlatform::kNextFrame, from, to, kSwipeFrames);
  // One frame more than the swipe lasts, so its end is played before the time is noted and the
  // next gap counts from there.
  Frames(kSwipeFrames + 1);
  lastSwipe_ = world_.time();
}

void HeadlessRun::SwipeAlong(const glm::vec3& direction) {
  if (level_ == nullptr) {
    world_.log().Error("A swipe along the stage, with no level shown");
    return;
  }
  const auto [from, to] = SwipeAcross(*level_, glm::vec2(platform_.screenSize()), direction);
  Swipe(from, to);
}

// Turns a direction on the stage into the start and end of a swipe on the screen. The direction is
// projected at the player, since perspective can make the same step look different elsewhere.
std::pair<glm::vec2, glm::vec2> HeadlessRun::SwipeAcross(LevelManager& level, glm::vec2 screen,
                                                         const glm::vec3& direction) {
  World& world = level.world();
  PlayerMovementManager* player = level.Player();
  // Falls back from the level's own player to any player in the world, and then to the camera's
  // position.
  if (player == nullptr) {
    player = world.FindObjectOfType<PlayerMovementManager>();
  }
  const glm::vec3 origin = player != nullptr ? player->transform().position()
                                             : level.GetLevelCamera()->transform().position();
  // If the player shows at (500, 400) and one step ahead at (540, 430), `along` is (40, 30), which
  // normalizes to (0.8, 0.6).
  const glm::vec2 along =
      ScreenPoint(world, screen, origin + direction) - ScreenPoint(world, screen, origin);
  // The length is a share of the shorter screen side, whatever the step's size on the screen. A
  // zero `along`, as when there is no camera, must not be normalized, so it gives a swipe that
  // goes nowhere. On a 1000 x 800 screen, a swipe with negative x and positive y starts at (940,
  // 60).
  const glm::vec2 swipe = glm::length(along) > 0.0f
                              ? glm::normalize(along) * kSwipeShare * std::min(screen.x, screen.y)
                              : glm::vec2(0.0f);
  // From the corner the swipe leads away from, so it stays on the screen.
  glm::vec2 from{swipe.x >= 0.0f ? kSwipeCornerInset : screen.x - kSwipeCornerInset,
                 swipe.y >= 0.0f ? kSwipeCornerInset : screen.y - kSwipeCornerInset};
  // With the level's display on the screen its corners take the touch (the options, the turn
  // button): start just past their height instead.
  const LevelCamera::ScreenButton& turn = level.GetLevelCamera()->RotationButton();
  if (turn.visible && turn.size.x > 0.0f) {
    // With a height of 800 and a corner share of 0.1 this is 80 + 60 = 140: swipes with positive y
    // start at 140, the others at 660. x keeps its corner.
    const float clear = screen.y * ViewFit::kHudCorner.y + kSwipeCornerInset;
    from.y = swipe.y >= 0.0f ? clear : screen.y - clear;
  }
  return {from, from + swipe};
}

// Projects a world point and drops the depth. Without a main camera each point lands in the
// middle, so the difference of two points is zero.
glm::vec2 HeadlessRun::ScreenPoint(World& world, glm::vec2 screen, const glm::vec3& point) {
  const Camera* camera = Camera::Main(world);
  if (camera == nullptr) {
    return screen * 0.5f;
  }
  const glm::vec3 s = camera->WorldToScreenPoint(point);
  return {s.x, s.y};
}

// Presses an interface element by its path, but only if a real tap would reach it: it must exist,
// be shown, be interactable and lie uncovered. Otherwise the reason is logged and no tap is
// queued.
void HeadlessRun::TapUi(const std::string& path) {
  const auto refuse = [this, &path](const std::string& why) {
    world_.log().Error("tap-ui " + path + ": " + why);
  };
  // The path names a top-level object, then a child by name at each step.
  GameObject* object = nullptr;
  // For "Menu/Play" the first round finds the top-level "Menu" and the second its direct child
  // "Play". Among equal names the first one found wins.
  for (std::string_view name : LevelText::Split(path, '/')) {
    GameObject* next = nullptr;
    if (object == nullptr) {
      for (GameObject* candidate : world_.AllObjects()) {
        if (candidate->transform().parent() == nullptr && candidate->name() == name) {
          next = candidate;
          break;
        }
      }
    } else {
      for (Transform* child : object->transform().children()) {
        if (child->gameObject().name() == name) {
          next = &child->gameObject();
          break;
        }
      }
    }
    if (next == nullptr) {
      refuse("no object \"" + std::string(name) + "\" there");
      return;
    }
    object = next;
  }
  if (object == nullptr) {
    refuse("an empty path");
    return;
  }
  if (!object->activeInHierarchy()) {
    refuse("it is hidden");
    return;
  }
  ui::Selectable* selectable = object->GetComponent<ui::Selectable>();
  ui::UiSystem& interface = ui::UiSystem::Of(world_);
  // Brings the rectangles up to date first; the centre and the raycast below would otherwise use
  // places from before the latest changes.
  interface.Layout();
  if (selectable == nullptr || !selectable->IsInteractable()) {
    refuse("it cannot be pressed");
    return;
  }
  const glm::vec2 centre = object->GetComponent<ui::RectTransform>()->screenRect().center();
  // The ray may meet a part of the button, such as its label, so the hit is traced to its
  // selectable before comparing. No selectable at all is reported as the fade.
  const ui::Selectable* hit = interface.SelectableOf(interface.Raycast(centre));
  if (hit != selectable) {
    refuse("it is covered" +
           (hit != nullptr ? " by " + hit->gameObject().name() : std::string(" by the fade")));
    return;
  }
  // Sent through the platform like a player's touch, so the game's own input path handles it.
  platform_.QueueTap(HeadlessPlatform::kNextFrame, centre);
  Frames(2);
}

// Gathers the state as it stands now. The scene, panel, pop-up and action entries appear only for
// a session, and the level's entries only when a level is shown.
nlohmann::ordered_json HeadlessRun::Report() {
  World& world = world_;
  nlohmann::ordered_json report;
  if (session_) {
    const SceneManager& scenes = SceneManager::Of(world);
    report["scene"] = scenes.activeScene();
    report["scenes"] = scenes.LoadedScenes();
    const MenusManager* menus = world.FindObjectOfType<MenusManager>();
    report["panels"] = menus != nullptr ? menus->ShownPanels() : std::vector<std::string>();
    const PopUpDialogTimmer* popUp = PopUpDialogTimmer::Find(world);
    // Empty text stands for no pop-up, a hidden one, or one without a text object.
    report["popup"] = popUp != nullptr && popUp->isActive() && popUp->popUpText != nullptr
                          ? popUp->popUpText->text
                          : std::string();
    report["quit"] = actions_.quitAsked;
    report["opened"] = actions_.opened;
  }
  if (level_ != nullptr) {
    LevelReport(report);
  }
  report["commands"] = commandsRun_;
  report["unsettled"] = unsettled_;
  report["time"] = std::round(world.time() * 1000.0) / 1000.0;
  report["log"] = nlohmann::ordered_json::array();
  // Capture began in the constructor, so messages from loading are listed as well as those from
  // the script.
  for (const LogLine& line : world.log().Captured()) {
    report["log"].push_back(std::string(LogLevelName(line.level)) + ": " + line.text);
  }
  return report;
}

// Adds the level's part to the report; level_ must not be null, which Report checks.
void HeadlessRun::LevelReport(nlohmann::ordered_json& report) {
  World& world = world_;
  const LevelManager::State state = LevelManager::levelState(world);
  report["state"] = StateName(state);
  report["ended"] = state == LevelManager::State::END;
  report["playerEndCalls"] = level_->PlayerEndCalls();
  report["info"] = Counters(level_->CurrentInfo());
  std::vector<const PlayerMovementManager*> players;
  for (const PlayerMovementManager* player : world.FindObjectsOfType<PlayerMovementManager>()) {
    players.push_back(player);
  }
  // Sorted by id, so the report does not hang on the order in which the world lists its objects.
  // Players with equal ids keep that order.
  std::stable_sort(players.begin(), players.end(),
                   [](const auto* a, const auto* b) { return a->PlayerID() < b->PlayerID(); });
  report["players"] = nlohmann::ordered_json::array();
  for (const PlayerMovementManager* player : players) {
    nlohmann::ordered_json entry;
    entry["id"] = player->PlayerID();
    entry["position"] = Position(player->transform().position());
    entry["onGoal"] = player->IsOnGoal();
    report["players"].push_back(entry);
  }
  report["iceCubes"] = nlohmann::ordered_json::array();
  // No id is read for ice cubes, so they stay in the world's order.
  for (const IceCubeMovementManager* ice : world.FindObjectsOfType<IceCubeMovementManager>()) {
    report["iceCubes"].push_back(Position(ice->transform().position()));
  }
  if (stars_ != nullptr) {
    // Judged now, as the level's end would judge it: [completed, first, second].
    const std::array<int, 3> earned = stars_->CheckLogrosEndLevel();
    nlohmann::ordered_json stars;
    stars["completed"] = earned[0] == 1;
    stars["first"] = earned[1] == 1;
    stars["second"] = earned[2] == 1;
    stars["firstResult"] = stars_->getResultFirstLogro();
    stars["secondResult"] = stars_->getResultSecondLogro();
    report["stars"] = stars;
  }
}

}  // namespace jelly
