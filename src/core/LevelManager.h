#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "core/LevelController.h"
#include "core/LevelInfo.h"
#include "engine/Component.h"

namespace jelly {

class GameObject;
class InputManager;
class Camera;
class LevelCamera;
struct LevelServices;
class PlayerMovementManager;

// The controller of one loaded level: its state machine, swipes turned into moves of the
// selected player, camera turns, taps on the stage's blocks, the counters the challenges judge,
// the restart in place, and the hand-over of the results when every goal is entered. It sits on
// its own object beside the stage and runs only once its camera rig is set.
//
// Desktop keys join the touch input: the arrows swipe along the screen's directions, Q and E
// turn the view by 45 degrees, R restarts, Tab selects the other player of a co-op stage. An
// arrow pressed while a move runs is remembered (the latest one) and played once the player rests
// and the swipe interval has passed; touch swipes made too early are dropped as before.
class LevelManager : public Component, public LevelController {
 public:
  enum class State { INTRO = 0, IDLE = 1, PLAYER_MOVE = 2, CAMERA_ROTATE = 3, END = 4, MAX = 5 };

  // What the game shares across levels, kept per world in its context.
  struct Statics {
    State levelState = State::INTRO;
    // The campaign's star total when the level started; the level-complete star counter counts
    // up from it.
    int starsBeforeNewOnes = 0;
  };

  // Swipes closer together than this (inclusive) are ignored.
  static constexpr float kSwipeInterval = 0.5f;
  // Reach of the tap ray into the stage.
  static constexpr float kTapRayLength = 50.0f;
  static constexpr float kMusicFade = 0.5f;
  static constexpr float kSceneFade = 0.5f;

  static State levelState(World& world);
  static void SetLevelState(World& world, State state);
  static bool EnableMobileCubes(World& world);
  static void SetEnableMobileCubes(World& world, bool enable);
  static bool EnableRotation(World& world);
  static void SetEnableRotation(World& world, bool enable);
  static int starsBeforeNewOnes(World& world);
  // The number after the first '_' of a scene name ("forestlevels_3" gives 3).
  static std::optional<int> LevelNumberOf(std::string_view sceneName);

  // Stage data.
  LevelCamera* GetLevelCamera() const { return camera; }
  void SetLevelCamera(LevelCamera* rig) { camera = rig; }
  void SetCanvases(GameObject* inLevel, GameObject* levelComplete);
  void SetWorldClips(std::string forest, std::string ice, std::string desert);

  // LevelController.
  void AddToLevelInfo(std::string_view type, bool substract = false) override;
  void RepeatLevel() override;
  bool Ended() const override;

  void PlayerEnd(std::string_view lastLevelSceneName);
  void QuitLevel();
  void BackLevelSelector();
  // Chooses the player that swipes move; none picks the stage's first choice.
  void SetPlayer(PlayerMovementManager* newPlayer);
  // Moves the selection off a player that has reached its goal.
  void ChangePlayer();
  // A tap on `block` as a finger on it would make (the gamepad's cursor), while the level takes
  // taps; true when it took the frame from the swipes, as an elevator or arrow tap does.
  bool TapBlock(GameObject& block);
  // Selects the next player after the selected one that is not on its goal, if there is one.
  void SelectOtherPlayer();

  const LevelInfo& CurrentInfo() const { return currentInfo; }
  // The world direction of the arrow waiting for the running move to end.
  const std::optional<glm::vec3>& RememberedMove() const { return rememberedMove; }
  PlayerMovementManager* Player() const { return player; }
  bool CtrlRotation() const { return ctrlRotation; }
  // How often the level has ended (reports and tests).
  int PlayerEndCalls() const { return endCalls; }

  void OnEnable() override;
  void OnDisable() override;
  // The level's state and the selected player.
  KeyPart WriteKey(KeyWriter& key) const override;
  void Start() override;
  void Update(float dt) override;

 private:
  InputManager& input() const;
  State state() const;
  void SetState(State state);
  bool InteractWithStage();
  // What a tap on a block does, by its tag.
  bool TapOn(GameObject& block);
  void IdlePlayer();
  void IdleCamera();
  void MoveCamera();
  // What a move asked for now came to.
  enum class SlideResult {
    Started,
    Busy,     // a move runs, or the last one started too recently
    Refused,  // the view is still opening, or the player grows back in
  };

  // The desktop keys of an idle level: arrows swipe, Q and E turn the view.
  void IdleKeys();
  // Plays the remembered arrow once nothing keeps it waiting any more.
  void PlayRememberedMove();
  // A move of the selected player along dir, if the gates let it start now.
  SlideResult TrySlide(const glm::vec3& dir);
  glm::vec3 GetWorldSlide(const Camera& view) const;
  // The world axis nearest to a vector on the screen, as the camera shows it.
  static glm::vec3 WorldAxisOf(const Camera& view, const glm::vec2& screenVector);
  // The main camera, else the rig's own.
  Camera* MainCamera() const;
  // Starts or stops the elevator and lets every arrow re-check it.
  void ToggleElevator(GameObject& elevator);
  // Leaves for another screen, telling the analytics the level was quit.
  void LeaveLevel(bool toLevelSelection);
  void ResetObjectsLevel();
  void PlayMusicOfWorld();
  void PlaySFX(std::string_view audioEvent);
  int CampaignStarTotal() const;
  void ShowCanvas(GameObject* canvas, bool visible);
  LevelServices& services() const;

  LevelInfo currentInfo;
  LevelCamera* camera = nullptr;
  // None until the first accepted swipe, so the first one is never held back.
  std::optional<double> lastInputTime;
  bool ctrlRotation = false;
  GameObject* sceneCanvas = nullptr;
  GameObject* winCanvas = nullptr;
  std::string world1Clip;
  std::string world2Clip;
  std::string world3Clip;
  std::string audioFx = "AudioEvents/MubbleMove";
  PlayerMovementManager* player = nullptr;
  std::optional<glm::vec3> rememberedMove;
  int endCalls = 0;
};

}  // namespace jelly
