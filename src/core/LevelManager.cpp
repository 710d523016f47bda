/*
 * Runs a level from its intro to its end. Each frame Update reads the input, and the state kept in
 * the world's context decides which of it gets through. Swipes and arrow keys become a world axis
 * and meet in TrySlide, while taps on blocks meet in TapOn. SetPlayer keeps the selection, its
 * marker and its silhouette in step. While enabled, the controller is registered in PlayServices,
 * where pieces and the camera find it to report their counters; PlayerEnd turns these into stars
 * and saved progress.
 */
#include "core/LevelManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/BannerAds.h"
#include "core/CampaignStars.h"
#include "core/CoopMarker.h"
#include "core/DirectionalSwitch.h"
#include "core/ElevatorSwitch.h"
#include "core/IceCubeMovementManager.h"
#include "core/InputManager.h"
#include "core/IntroPanel.h"
#include "core/LaserSwitch.h"
#include "core/LevelAnalytics.h"
#include "core/LevelCamera.h"
#include "core/LevelChallengeEvaluator.h"
#include "core/LevelCompletePanel.h"
#include "core/LevelServices.h"
#include "core/LevelSwitches.h"
#include "core/MusicPlayer.h"
#include "core/PlayServices.h"
#include "core/PlayerMovementManager.h"
#include "core/SceneLoader.h"
#include "core/SfxPlayer.h"
#include "core/SnowCover.h"
#include "core/TeleportGuides.h"
#include "core/UtilsVorbel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/KeyWriter.h"
#include "engine/Layers.h"
#include "engine/Silhouette.h"
#include "engine/World.h"

namespace jelly {

namespace {

// Zero counts as positive, so WorldAxisOf returns a full unit axis even for an empty swipe.
float SignOf(float v) {
  return v < 0.0f ? -1.0f : 1.0f;
}

// How near (as a share of the swipe's length on the ground) the two axes of a swipe may be and
// still tie: far above the rounding of the view's matrices, far below a finger's wobble (a
// pixel off straight over a 1000-pixel swipe is 0.001).
constexpr float kTieShare = 1e-4f;

// The arrow keys as directions on the screen (y up). Each is read a little counter-clockwise of
// straight: at the diagonal views, where the screen's axes lie exactly between two world axes,
// the four keys then still pick four different world directions, turning with the view.
struct ArrowKey {
  Key key;
  // Degrees counter-clockwise from the right edge of the screen.
  float screenAngle;
};
constexpr ArrowKey kArrowKeys[] = {
    {Key::Up, 90.0f},
    {Key::Left, 180.0f},
    {Key::Down, 270.0f},
    {Key::Right, 0.0f},
};
constexpr float kArrowKeyBias = 10.0f;
// Pixels an arrow key stands for; any length reads the same.
constexpr float kArrowKeyPixels = 100.0f;

glm::vec2 ArrowKeyVector(const ArrowKey& k) {
  // With the bias, Right is read at 10 degrees, about (98.5, 17.4), and Up at 100 degrees, about
  // (-17.4, 98.5).
  const float a = glm::radians(k.screenAngle + kArrowKeyBias);
  return kArrowKeyPixels * glm::vec2(std::cos(a), std::sin(a));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared values.

LevelManager::State LevelManager::levelState(World& world) {
  // The state lives in the context and not in the controller, so it can be read with nothing but
  // the world at hand.
  return world.context().Get<Statics>().levelState;
}

void LevelManager::SetLevelState(World& world, State state) {
  world.context().Get<Statics>().levelState = state;
}

bool LevelManager::EnableMobileCubes(World& world) {
  return world.context().Get<LevelSwitches>().enableMobileCubes;
}

void LevelManager::SetEnableMobileCubes(World& world, bool enable) {
  // The same switch that InteractionManager turns off when a piece boards an elevator; while it is
  // off, InteractWithStage and TapBlock ignore taps.
  world.context().Get<LevelSwitches>().enableMobileCubes = enable;
}

bool LevelManager::EnableRotation(World& world) {
  return world.context().Get<LevelSwitches>().enableRotation;
}

void LevelManager::SetEnableRotation(World& world, bool enable) {
  world.context().Get<LevelSwitches>().enableRotation = enable;
}

int LevelManager::starsBeforeNewOnes(World& world) {
  return world.context().Get<Statics>().starsBeforeNewOnes;
}

std::optional<int> LevelManager::LevelNumberOf(std::string_view sceneName) {
  // The number sits between the first underscore and the next one or the end: "ice_12" and
  // "ice_12_b" both give 12, while "ice", "ice_" and "ice_1a" give nothing.
  const std::size_t underscore = sceneName.find('_');
  if (underscore == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view rest = sceneName.substr(underscore + 1);
  rest = rest.substr(0, rest.find('_'));
  int n = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  // from_chars stops at the first character it can't read, so without the check on end "1a" would
  // pass as 1. A number too large for an int comes back as an error.
  if (rest.empty() || error != std::errc() || end != rest.data() + rest.size()) {
    return std::nullopt;
  }
  return n;
}

// ---------------------------------------------------------------------------------------------
// Set-up.

void LevelManager::SetCanvases(GameObject* inLevel, GameObject* levelComplete) {
  sceneCanvas = inLevel;
  winCanvas = levelComplete;
}

void LevelManager::SetWorldClips(std::string forest, std::string ice, std::string desert) {
  world1Clip = std::move(forest);
  world2Clip = std::move(ice);
  world3Clip = std::move(desert);
}

void LevelManager::OnEnable() {
  world().context().Get<PlayServices>().levelController = this;
}

void LevelManager::OnDisable() {
  LevelController*& slot = world().context().Get<PlayServices>().levelController;
  // Only its own entry is removed; if another controller has registered since, that one stays.
  if (slot == this) {
    slot = nullptr;
  }
}

void LevelManager::Start() {
  World& w = world();
  w.context().Get<Statics>().starsBeforeNewOnes = CampaignStarTotal();
  PlayMusicOfWorld();
  SetState(State::INTRO);
  SetEnableMobileCubes(w, true);
  ctrlRotation = false;
  TeleportGuides::UpdateAll(w);
  ShowCanvas(winCanvas, false);
  ShowCanvas(sceneCanvas, true);
  // Null asks SetPlayer for its default choice.
  SetPlayer(nullptr);

  const LevelServices& s = services();
  const std::optional<int> n = LevelNumberOf(s.sceneName);
  if (n && s.campaign != nullptr && s.analytics != nullptr) {
    const int worldId = s.campaign->WorldIdOf(s.sceneName);
    // Only the newest level of a world is reported as played, so going back to an older one sends
    // nothing.
    if (*n == s.campaign->LastLevel(worldId)) {
      s.analytics->SendPlayNewLevelEvent(worldId, *n);
    }
  }
}

void LevelManager::PlayMusicOfWorld() {
  const LevelServices& s = services();
  if (s.editorPresent) {
    return;
  }
  struct WorldMusic {
    std::string_view key;
    const std::string& clip;
    std::string_view missing;
  };
  const WorldMusic worlds[] = {
      {"forest", world1Clip, "No s'ha trobat clip de musica per el mon 1"},
      {"ice", world2Clip, "No s'ha trobat clip de musica per el mon 2"},
      {"desert", world3Clip, "No s'ha trobat clip de musica per el mon 3 ---------"},
  };
  // The key may stand anywhere in the scene name and the first match ends the search, so a name
  // holding both "forest" and "ice" plays the forest clip.
  for (const WorldMusic& m : worlds) {
    if (s.sceneName.find(m.key) == std::string::npos) {
      continue;
    }
    if (m.clip.empty()) {
      world().log().Warning(std::string(m.missing) + gameObject().name());
    } else if (s.music != nullptr) {
      s.music->PlayMusic(m.clip, kMusicFade);
    }
    return;
  }
}

// ---------------------------------------------------------------------------------------------
// Every frame.

void LevelManager::Update(float dt) {
  if (camera == nullptr) {
    return;
  }
  const std::vector<PlayerMovementManager*> players =
      world().FindObjectsOfType<PlayerMovementManager>();
  if (player != nullptr && std::find(players.begin(), players.end(), player) == players.end()) {
    // The stage was rebuilt under the controller (the editor's test play): choose again.
    player = nullptr;
    // The selection is already null here, because SetPlayer looks up the marker of the player it
    // replaces and the old pointer may lead to a destroyed object.
    SetPlayer(nullptr);
  }
  // The state at the start of the frame picks the branch below; code that runs after a possible
  // change asks state() again.
  const State now = state();
  // The clock waits for the first counted move, so time spent studying the stage is free, and it
  // stands still once the level has ended.
  if (now != State::END && currentInfo.movementsCount > 0) {
    currentInfo.levelTimer += dt;
  }
  // Works in every state, the end screen included, and skips the rest of the frame because the
  // restart has just changed the state.
  if (input().GetKeyDown(Key::R)) {
    RepeatLevel();
    return;
  }
  if (now != State::INTRO && now != State::END) {
    if (input().GetKeyDown(Key::Tab)) {
      SelectOtherPlayer();
    }
    // A tap that was used up ends the frame, so it can't also start a camera turn or a slide.
    if (InteractWithStage()) {
      return;
    }
  }
  switch (now) {
    case State::CAMERA_ROTATE:
      MoveCamera();
      break;
    case State::IDLE:
      if (EnableRotation(world())) {
        IdleCamera();
      }
      IdlePlayer();
      // IdleCamera may just have begun a turn; then the remembered move and the keys wait until
      // the view is idle again.
      if (state() == State::IDLE) {
        // Played before new keys are read. An arrow pressed in the same frame then finds the move
        // just started, gets Busy and becomes the next remembered move.
        PlayRememberedMove();
        IdleKeys();
      }
      break;
    case State::INTRO:
      // The intro state lasts until the first update after Start or RepeatLevel, and that update
      // takes no stage input.
      SetState(State::IDLE);
      break;
    default:
      break;
  }
  if (players.size() > 1) {
    ChangePlayer();
  }
}

bool LevelManager::InteractWithStage() {
  const InputManager& in = input();
  if (!EnableMobileCubes(world()) || !in.IsTapUp() || in.withheldFromStage()) {
    return false;
  }
  const Camera* view = MainCamera();
  if (view == nullptr) {
    return false;
  }
  const Ray ray = view->ScreenPointToRay(in.tapPosition());
  // The kPlayGround layer is masked out, so objects on it can't stop the ray before it reaches a
  // block.
  const std::optional<RayHit> hit = world().probes().Raycast(
      ray.origin, ray.direction, kTapRayLength, Layers::kAll & ~Layers::Bit(Layers::kPlayGround));
  return hit && hit->object != nullptr && TapOn(*hit->object);
}

// Taps a given block without a ray, under the same state and switch conditions as a tap on the
// screen.
bool LevelManager::TapBlock(GameObject& block) {
  const State now = state();
  if (camera == nullptr || now == State::INTRO || now == State::END ||
      !EnableMobileCubes(world())) {
    return false;
  }
  return TapOn(block);
}

// Returns true only for elevators and directional cubes, which use the tap up. A tap on a player,
// an ice cube or a laser has its effect but returns false, so the camera and slide checks still
// run in that frame.
bool LevelManager::TapOn(GameObject& block) {
  const std::string& tag = block.tag();
  if (tag == tags::MobileCube) {
    ToggleElevator(block);
    return true;
  }
  if (tag == tags::DirectionalCube) {
    if (DirectionalSwitch* arrow = block.GetComponent<DirectionalSwitch>()) {
      arrow->Rotate();
    }
    ++currentInfo.directionalInteractionCount;
    return true;
  }
  // A piece standing on an elevator passes the tap on to it.
  const auto tapCarrier = [this](MobileObjectManager& piece) {
    GameObject* below = piece.GetBellowPlatform();
    if (below != nullptr && below->CompareTag(tags::MobileCube)) {
      ToggleElevator(*below);
    }
  };
  if (tag == tags::Player) {
    if (PlayerMovementManager* tapped = block.GetComponent<PlayerMovementManager>()) {
      tapped->Smash();
      tapCarrier(*tapped);
      // The selection moves only to a player still in play; one already on its goal reacts to the
      // tap but is not selected.
      if (tapped != player && !tapped->IsOnGoal()) {
        SetPlayer(tapped);
      }
    }
  } else if (tag == tags::IceCube) {
    if (IceCubeMovementManager* ice = block.GetComponent<IceCubeMovementManager>()) {
      tapCarrier(*ice);
    }
  } else if (tag == tags::MubbleLaser) {
    if (LaserSwitch* laser = block.GetComponent<LaserSwitch>()) {
      laser->RotateLaser();
    }
    AddToLevelInfo("laser");
  }
  return false;
}

void LevelManager::ToggleElevator(GameObject& elevator) {
  if (ElevatorSwitch* e = elevator.GetComponent<ElevatorSwitch>()) {
    e->ChangeState();
  }
  // Raised directly, since LevelInfo::Add has no name for this counter.
  ++currentInfo.elevatorInteractionCount;
  // The arrows are checked after ChangeState, so they see the elevator in its new state.
  for (DirectionalSwitch* arrow : world().FindObjectsOfType<DirectionalSwitch>()) {
    arrow->CheckMobingPlatforms();
  }
}

void LevelManager::IdlePlayer() {
  if (player == nullptr || !input().IsSlide() || input().withheldFromStage()) {
    return;
  }
  const Camera* view = MainCamera();
  // Only a swipe that starts a move clears the remembered arrow. A busy or refused swipe is
  // dropped and, unlike an arrow, is not kept for later.
  if (view != nullptr && TrySlide(GetWorldSlide(*view)) == SlideResult::Started) {
    // The swipe is the latest move asked for: an arrow pressed before it is old news.
    rememberedMove.reset();
  }
}

void LevelManager::PlayRememberedMove() {
  if (!rememberedMove || player == nullptr) {
    return;
  }
  // Busy keeps the move for the next idle frame; once it has started or been refused it is
  // forgotten, so it plays at most once.
  if (TrySlide(*rememberedMove) != SlideResult::Busy) {
    rememberedMove.reset();
  }
}

void LevelManager::IdleKeys() {
  const InputManager& in = input();
  // A locked view blocks only the turn keys, and the arrows below still move the player. The
  // camera needs no null test here because Update returns early without one.
  if (EnableRotation(world())) {
    if (in.GetKeyDown(Key::Q)) {
      camera->LeftRotate();
    } else if (in.GetKeyDown(Key::E)) {
      camera->RightRotate();
    }
  }
  const Camera* view = MainCamera();
  if (player == nullptr || view == nullptr) {
    return;
  }
  // One arrow is taken per frame, the first in table order: with Up and Right pressed together, Up
  // wins.
  for (const ArrowKey& k : kArrowKeys) {
    if (in.GetKeyDown(k.key)) {
      const glm::vec3 dir = WorldAxisOf(*view, ArrowKeyVector(k));
      // Read in the view of the moment it was pressed, whatever turns before it plays.
      if (TrySlide(dir) == SlideResult::Busy) {
        rememberedMove = dir;
      } else {
        rememberedMove.reset();
      }
      return;
    }
  }
}

// The player must be set; each caller checks it first. Started means the move was given to the
// player, Busy that it may be tried again soon, and Refused that it should be forgotten.
LevelManager::SlideResult LevelManager::TrySlide(const glm::vec3& dir) {
  const double now = world().time();
  // The refusals are tested before Busy, so an arrow pressed during a reset or the first stage of
  // the intro panel is not remembered and can't fire later by surprise.
  if (player->IsResetting()) {
    return SlideResult::Refused;
  }
  if (const IntroPanel* panel = world().FindObjectOfType<IntroPanel>();
      !services().editorPresent && panel != nullptr && !panel->AtSecondStage()) {
    return SlideResult::Refused;
  }
  if ((lastInputTime && now - *lastInputTime <= kSwipeInterval) || player->IsMoving()) {
    return SlideResult::Busy;
  }
  // Stamped only when a move starts; if busy tries were stamped too, repeated presses would keep
  // pushing the next move back.
  lastInputTime = now;
  PlaySFX(audioFx);
  player->Impulse(dir);
  player->AddForce(dir);
  return SlideResult::Started;
}

glm::vec3 LevelManager::GetWorldSlide(const Camera& view) const {
  return WorldAxisOf(view, input().InputVector());
}

glm::vec3 LevelManager::WorldAxisOf(const Camera& view, const glm::vec2& screenVector) {
  const glm::vec3 a = view.ScreenToWorldPoint({screenVector.x, screenVector.y, 0.0f});
  const glm::vec3 b = view.ScreenToWorldPoint(glm::vec3(0.0f));
  // Subtracting the world point of the screen's origin cancels the camera's position and leaves
  // the swipe as a world vector. Its height is ignored below.
  const glm::vec3 w = a - b;
  // A straight swipe at a diagonal view lies exactly between the two axes, and the camera's
  // arithmetic leaves a rounding crumb on one of them that would pick the axis by the swipe's
  // length; a tie within that crumb goes to x, the same way for every swipe.
  const float tie = kTieShare * (std::abs(w.x) + std::abs(w.z));
  // For w = (3, 1, -5) the tie is 0.0008 and 3.0008 < 5, so the result is (0, 0, -1). For (-4, 0,
  // 4.0001) the gap is smaller than the tie, so x wins with (-1, 0, 0).
  if (std::abs(w.x) + tie < std::abs(w.z)) {
    return {0.0f, 0.0f, SignOf(w.z)};
  }
  return {SignOf(w.x), 0.0f, 0.0f};
}

void LevelManager::IdleCamera() {
  if (camera->ActivateRotation()) {
    camera->StartRotation();
    ctrlRotation = true;
    SetState(State::CAMERA_ROTATE);
  }
}

void LevelManager::MoveCamera() {
  // The turn is followed while the gesture is held. On the first frame after its release
  // ctrlRotation is cleared, so EndRotation runs once per turn and the camera then settles by
  // itself.
  if (ctrlRotation && camera->GestureHeld()) {
    camera->ControlCamera();
  } else if (ctrlRotation) {
    ctrlRotation = false;
    camera->EndRotation();
    // Only CAMERA_ROTATE is replaced, so any other state set in the meantime is not overwritten.
    if (state() == State::CAMERA_ROTATE) {
      SetState(State::IDLE);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Players.

void LevelManager::SetPlayer(PlayerMovementManager* newPlayer) {
  // A null argument, or the player already selected, asks for the default: the first player with
  // ID 0 among several, the only player if there is one, or null on a stage without players.
  const std::vector<PlayerMovementManager*> players =
      world().FindObjectsOfType<PlayerMovementManager>();
  const auto markerOf = [](const PlayerMovementManager* p) {
    return p != nullptr ? p->gameObject().GetComponent<CoopMarker>() : nullptr;
  };
  if (CoopMarker* marker = markerOf(player)) {
    marker->Desactive();
  }
  // An arrow waiting for the last player's move is not for another one.
  rememberedMove.reset();
  if (newPlayer != nullptr && newPlayer != player) {
    player = newPlayer;
    PlaySFX("AudioEvents/InteractFx");
  } else if (players.size() > 1) {
    player = nullptr;
    for (PlayerMovementManager* p : players) {
      if (p->PlayerID() == 0 && player == nullptr) {
        player = p;
      } else if (CoopMarker* marker = markerOf(p)) {
        marker->Desactive();
      }
    }
  } else {
    player = players.empty() ? nullptr : players.front();
    if (CoopMarker* marker = markerOf(player)) {
      // A lone player has nobody to be told apart from, so its marker gets NoFriends instead of
      // Activate.
      marker->NoFriends();
    }
  }
  if (players.size() > 1) {
    if (CoopMarker* marker = markerOf(player)) {
      marker->Activate();
    }
  }
  // The selected player shows through whatever hides it, in every view.
  for (PlayerMovementManager* p : players) {
    Silhouette* silhouette = p->gameObject().GetComponent<Silhouette>();
    // The silhouette is added on first need, so players of a rebuilt stage get theirs at the next
    // selection.
    if (silhouette == nullptr) {
      silhouette = &p->gameObject().AddComponent<Silhouette>();
    }
    silhouette->SetEnabled(p == player);
  }
}

void LevelManager::SelectOtherPlayer() {
  const std::vector<PlayerMovementManager*> players =
      world().FindObjectsOfType<PlayerMovementManager>();
  const auto selected = std::find(players.begin(), players.end(), player);
  // The search starts just behind the selected player and wraps round. With three players and
  // index 2 selected, from is 3 and the order is 0, 1, 2; with nobody selected it starts at 0.
  const std::size_t from = selected == players.end() ? 0 : selected - players.begin() + 1;
  for (std::size_t i = 0; i < players.size(); ++i) {
    PlayerMovementManager* p = players[(from + i) % players.size()];
    if (p != player && !p->IsOnGoal()) {
      SetPlayer(p);
      return;
    }
  }
}

// Moves the selection off a player that has reached its goal. When all the others are on theirs
// too, the selection stays where it is.
void LevelManager::ChangePlayer() {
  if (player == nullptr || !player->IsOnGoal()) {
    return;
  }
  for (PlayerMovementManager* p : world().FindObjectsOfType<PlayerMovementManager>()) {
    if (p != player && !p->IsOnGoal()) {
      SetPlayer(p);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Counters, restart and the end.

void LevelManager::AddToLevelInfo(std::string_view type, bool substract) {
  // A misspelt name would leave a challenge's counter at zero with nothing to show why.
  if (!currentInfo.Add(type, substract)) {
    world().log().Error("No level counter named \"" + std::string(type) + "\": nothing counted");
  }
}

void LevelManager::RepeatLevel() {
  World& w = world();
  SetState(State::INTRO);
  SetEnableMobileCubes(w, true);
  // A death between an elevator step and the next checkpoint must not leave the view locked.
  SetEnableRotation(w, true);
  // No EndRotation follows from here for a turn cut short; LevelCamera's ResetObject closes it.
  ctrlRotation = false;
  ResetObjectsLevel();
  // ResetAttempt carries this count over, so a second restart reads 2 and not 1.
  ++currentInfo.timesReset;
  SetPlayer(nullptr);
  // Taken afresh, so stars won in the run before the restart count as held already.
  w.context().Get<Statics>().starsBeforeNewOnes = CampaignStarTotal();
}

void LevelManager::ResetObjectsLevel() {
  currentInfo.ResetAttempt();
  // Only objects on the kResetObjects layer get the message; a new block that must return to its
  // start has to be on that layer.
  world().SendMessageToLayer(Layers::kResetObjects, "ResetObject");
  if (SnowCover* snow = world().FindObjectOfType<SnowCover>()) {
    snow->CleanSnow();
  }
}

bool LevelManager::Ended() const {
  return levelState(world()) == State::END;
}

void LevelManager::PlayerEnd(std::string_view lastLevelSceneName) {
  ++endCalls;
  rememberedMove.reset();
  SetState(State::END);
  ShowCanvas(sceneCanvas, false);
  ShowCanvas(winCanvas, true);
  const LevelServices& s = services();
  if (s.banner != nullptr) {
    s.banner->ShowBanner();
  }
  LevelChallengeEvaluator* evaluator = gameObject().GetComponent<LevelChallengeEvaluator>();
  const std::optional<int> n = LevelNumberOf(lastLevelSceneName);
  // Without an evaluator or a level number the win screen still shows, but no stars are judged and
  // no progress is written.
  if (evaluator == nullptr || !n) {
    return;
  }
  const std::array<int, 3> result = evaluator->CheckLogrosEndLevel();
  std::array<bool, 3> actual{};
  std::array<bool, 3> earned{};
  // Without a campaign, no stars count as held, so every challenge met in this run shows as newly
  // earned.
  const int worldId = s.campaign != nullptr ? s.campaign->WorldIdOf(lastLevelSceneName) : 0;
  if (s.campaign != nullptr) {
    actual = s.campaign->UnlockedStars(worldId, *n);
  }
  // Held stars are kept and only new ones are marked as earned: with the first star held and a
  // result of {1, 1, 0}, actual becomes {true, true, false} and earned {false, true, false}.
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (!actual[i] && result[i] == 1) {
      actual[i] = true;
      earned[i] = true;
    }
  }
  if (s.campaign != nullptr) {
    s.campaign->SetUnlockedStars(worldId, *n, actual);
    // Only finishing the newest level writes the progress; stars won on an older one wait in
    // memory for the next write.
    if (*n == s.campaign->LastLevel(worldId)) {
      // The next level is unlocked after the stars are set and before the save, so that one write
      // holds both.
      s.campaign->UnlockNextLevel(worldId);
      s.campaign->SaveCampaignProgress();
      if (s.analytics != nullptr) {
        s.analytics->SendCompleteLastLevelEvent(
            worldId, *n, static_cast<int>(std::count(earned.begin(), earned.end(), true)),
            currentInfo.timesReset, currentInfo.levelTimer);
      }
    }
  }
  if (LevelCompletePanel* panel = world().FindObjectOfType<LevelCompletePanel>()) {
    panel->SetLevelNum(lastLevelSceneName);
    panel->SetStartsUnlocked(actual, earned);
    panel->SetFirstLogroResult(evaluator->getResultFirstLogro());
    panel->SetSecondLogroResult(evaluator->getResultSecondLogro());
  }
}

void LevelManager::QuitLevel() {
  LeaveLevel(false);
}

void LevelManager::BackLevelSelector() {
  LeaveLevel(true);
}

void LevelManager::LeaveLevel(bool toLevelSelection) {
  const LevelServices& s = services();
  const std::optional<int> n = LevelNumberOf(s.sceneName);
  // Unlike the play and complete events, quitting is reported for every numbered level and not
  // just the newest.
  if (n && s.campaign != nullptr && s.analytics != nullptr) {
    s.analytics->SendQuitLevelEvent(s.campaign->WorldIdOf(s.sceneName), *n, currentInfo.timesReset);
  }
  if (s.scenes != nullptr) {
    s.scenes->LoadScene(toLevelSelection ? s.scenes->GetWorldSceneName() : "Menu", kSceneFade);
  }
}

// ---------------------------------------------------------------------------------------------
// Helpers.

InputManager& LevelManager::input() const {
  return InputManager::Of(world());
}

LevelServices& LevelManager::services() const {
  return world().context().Get<LevelServices>();
}

LevelManager::State LevelManager::state() const {
  return levelState(world());
}

void LevelManager::SetState(State state) {
  SetLevelState(world(), state);
}

Camera* LevelManager::MainCamera() const {
  // The world's own main camera comes first; the one under the rig is the fallback.
  if (Camera* main = Camera::Main(world())) {
    return main;
  }
  return camera != nullptr ? camera->mainCamera() : nullptr;
}

void LevelManager::PlaySFX(std::string_view audioEvent) {
  if (SfxPlayer* sfx = world().context().Get<PlayServices>().sfxPlayer) {
    sfx->PlaySFX(audioEvent);
  }
}

int LevelManager::CampaignStarTotal() const {
  const CampaignStars* campaign = services().campaign;
  return campaign != nullptr ? campaign->GetAllStars() : 0;
}

void LevelManager::ShowCanvas(GameObject* canvas, bool visible) {
  if (canvas != nullptr) {
    canvas->SetActive(visible);
  }
}

Component::KeyPart LevelManager::WriteKey(KeyWriter& key) const {
  // The key holds only the state and the selected player's ID, with -1 for none. Counters and the
  // timer stay out, so two situations that differ only in those write the same values here.
  key.Number(static_cast<std::int32_t>(levelState(world())));
  key.Number(player != nullptr ? player->PlayerID() : -1);
  return KeyPart::kWritten;
}

}  // namespace jelly
