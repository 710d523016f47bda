/*
 * Drives a LevelManager through scripted input. The constructor builds the camera rig and the
 * controller around the stage it inherits, and the gesture helpers then turn a swipe, tap or key
 * press into a short series of frames. All of them go through Frame, which writes the input and
 * then steps the world once. Pieces are placed separately with Build.
 */
#include "support/LevelManagerStage.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Layers.h"

namespace jelly::test {

namespace {

// Where the camera stands back from what it looks at.
constexpr float kCameraDistance = 20.0f;

}  // namespace

Touch Began(const glm::vec2& p, int finger) {
  return {finger, TouchPhase::Began, p, glm::vec2(0.0f)};
}

Touch Moved(const glm::vec2& p, const glm::vec2& delta, int finger) {
  return {finger, TouchPhase::Moved, p, delta};
}

Touch Ended(const glm::vec2& p, int finger) {
  return {finger, TouchPhase::Ended, p, glm::vec2(0.0f)};
}

LevelStage::LevelStage(const glm::vec3& centre) {
  world.SetScreenSize({1000, 500});
  GameObject& root = world.CreateObject("CameraRig");
  root.transform().SetPosition(centre);
  GameObject& pivot = world.CreateObject("LevelCamera", &root.transform());
  // A restart settles the view back at the start.
  pivot.SetLayer(Layers::kResetObjects);
  GameObject& view = world.CreateObject("Main Camera", &pivot.transform());
  view.SetTag("MainCamera");
  camera = &view.AddComponent<Camera>();
  camera->SetOrthographicSize(6.0f);
  rig = &pivot.AddComponent<LevelCamera>();
  // Moves the view 20 units against its own forward axis, so the rig's centre stays in the middle
  // of the picture. An unrotated view would end up at local (0, 0, -20).
  const glm::vec3 back = view.transform().localRotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  view.transform().SetLocalPosition(back * kCameraDistance);
  level = &world.CreateObject("LevelManager").AddComponent<LevelManager>();
  level->SetLevelCamera(rig);
}

void LevelStage::Frame(std::vector<Touch> touches, const KeyState& keys) {
  // Input must be in place before the step that reads it. Both fields are replaced whole, so a
  // finger or key that is not passed again is gone in the next frame.
  InputFrame& frame = InputManager::Connect(world);
  frame.touches = std::move(touches);
  frame.keys = keys;
  world.Step(frameTime);
}

void LevelStage::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    Frame();
  }
}

void LevelStage::Wait(float seconds) {
  // Rounds up, so a part of a frame costs a full one: 0.51 s is 30.6 frames and runs 31.
  Frames(static_cast<int>(std::ceil(seconds / frameTime)));
}

void LevelStage::Swipe(const glm::vec2& screen, const glm::vec2& from) {
  Frame({Began(from)});
  // The whole distance is covered in this one frame. A swipe of (100, 0) from (60, 60) reports
  // (160, 60) with delta (100, 0), and the finger then lifts at the same point.
  Frame({Moved(from + screen, screen)});
  Frame({Ended(from + screen)});
}

void LevelStage::Tap(const glm::vec3& point) {
  const glm::vec3 s = camera->WorldToScreenPoint(point);
  Frame({Began({s.x, s.y})});
  Frame({Ended({s.x, s.y})});
}

glm::vec2 LevelStage::ScreenOfBlock(const glm::vec3& cell) const {
  const glm::vec3 s = camera->WorldToScreenPoint(cell + glm::vec3(0.0f, 0.95f, 0.0f));
  return {s.x, s.y};
}

void LevelStage::TapBlock(const glm::vec3& cell) {
  const glm::vec2 p = ScreenOfBlock(cell);
  Frame({Began(p)});
  Frame({Ended(p)});
}

void LevelStage::Press(Key key) {
  KeyState keys;
  // The key goes down and is held for this frame only, as the next plain Frame passes a default
  // KeyState.
  keys.pressed[static_cast<std::size_t>(key)] = true;
  keys.held[static_cast<std::size_t>(key)] = true;
  Frame({}, keys);
}

void LevelStage::SetViewYaw(float yaw) {
  rig->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  rig->FixCameraPrespective();
}

}  // namespace jelly::test
