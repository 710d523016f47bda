#include "core/LevelCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/InputManager.h"
#include "core/LevelController.h"
#include "core/PlayServices.h"
#include "core/TeleportGuides.h"
#include "core/ViewFit.h"
#include "engine/Camera.h"
#include "engine/KeyWriter.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace jelly {

namespace {

// Downward tilt lost at the isometric views: 45 - 35.26439.
constexpr float kIsometricTiltDrop = 9.73561f;
// How far the pivot sinks at the isometric views, so the stage stays framed.
constexpr float kIsometricDrop = 4.55f;
// Read-back noise tolerated around whole degrees.
constexpr float kWholeDegreeSlack = 1e-3f;

// The signed way from `from` to `to`. Targets run from 0 to 360 while the yaw reads back in
// [0, 360), so a settle at 360 from just past it must not take the long way round.
float TurnTowards(float from, float to) {
  float d = to - from;
  if (d > 180.0f) {
    d -= 360.0f;
  } else if (d < -180.0f) {
    d += 360.0f;
  }
  return d;
}

}  // namespace

void LevelCamera::Awake() {
  currentPosY_ = yaw();
  FixCameraPrespective();
}

void LevelCamera::FrameStartView(std::vector<glm::vec3> cells, float largest) {
  framing_ = Framing{std::move(cells), largest, glm::ivec2(0)};
  FollowScreenShape();
}

float LevelCamera::LargestStartSize() const {
  if (framing_) {
    return framing_->largest;
  }
  const Camera* camera = mainCamera();
  return camera != nullptr ? camera->orthographicSize() : kMinOrthographicSize;
}

void LevelCamera::FollowScreenShape() {
  Camera* camera = mainCamera();
  if (!framing_ || camera == nullptr || camera->pixelSize() == framing_->screen) {
    return;
  }
  framing_->screen = camera->pixelSize();
  ViewFit::FrameSize(*camera, framing_->cells, std::min(kMinOrthographicSize, framing_->largest),
                     framing_->largest);
}

void LevelCamera::Update(float dt) {
  FollowScreenShape();
  if (controlCamera_) {
    const float step = angularVelocity * dt;
    const float remaining = TurnTowards(yaw(), currentPosY_);
    if (std::abs(remaining) <= step) {
      SetYaw(currentPosY_);
      controlCamera_ = false;
    } else {
      TurnYaw(remaining > 0.0f ? step : -step);
    }
    ViewChanged();
  }

  const InputManager& in = input();
  if (in.TwoFingers() && in.PitchValue() != 0.0f) {
    // Fingers closing give a positive pinch and zoom out.
    Zoom(in.PitchValue() * 5.0f);
  }
  if (in.mouseWheel() != 0.0f) {
    // The wheel turned away from the player zooms in, as fingers spreading do.
    Zoom(-in.mouseWheel() * kWheelZoomStep);
  }
}

void LevelCamera::Zoom(float sizeChange) {
  if (Camera* camera = mainCamera()) {
    camera->SetOrthographicSize(std::clamp(camera->orthographicSize() + sizeChange,
                                           kMinOrthographicSize, kMaxOrthographicSize));
  }
}

bool LevelCamera::ActivateRotation() const {
  const InputManager& in = input();
  if (in.IsTapDown() && glm::distance(in.tapPosition(), button_.position) < button_.size.x * 0.5f) {
    return true;
  }
  return in.isDoubleTApp() || in.TwoFingers() || in.GetMouseButtonDown(kTurnMouseButton);
}

void LevelCamera::StartRotation() {
  const InputManager& in = input();
  if (in.TwoFingers()) {
    twoFingersRot_ = true;
  } else {
    mouseRot_ = in.GetMouseButtonDown(kTurnMouseButton) && !in.getOnTap();
    mouseClick_ = in.PointerPosition();
  }
  rotating_ = true;
  SetButtonVisiblity(false);
  controlCamera_ = false;
  CountCameraMovement();
}

bool LevelCamera::GestureHeld() const {
  const InputManager& in = input();
  if (twoFingersRot_) {
    return in.TwoFingers();
  }
  return mouseRot_ ? in.GetMouseButton(kTurnMouseButton) : in.getOnTap();
}

void LevelCamera::ControlCamera() {
  const InputManager& in = input();
  const glm::vec2 pointer = in.PointerPosition();
  const float t = twoFingersRot_ ? -3.0f * in.TwoFingRot() : pointer.x - mouseClick_.x;
  TurnYaw(0.5f * t);
  mouseClick_ = pointer;
  if ((twoFingersRot_ && !in.TwoFingers()) || in.IsTapUp()) {
    RoundYaw();
  }
  ViewChanged();
}

void LevelCamera::EndRotation() {
  twoFingersRot_ = false;
  mouseRot_ = false;
  rotating_ = false;
  RoundYaw();
  FixNewPos();
  SetButtonVisiblity(true);
}

void LevelCamera::FixNewPos() {
  const float y = yaw();
  const float x = std::fmod(y, 45.0f);
  if (x == 0.0f) {
    return;
  }
  currentPosY_ = x > 22.0f ? y + 45.0f - x : std::fmod(y - x, 360.0f);
  controlCamera_ = true;
}

void LevelCamera::LeftRotate() {
  if (controlCamera_) {
    return;
  }
  currentPosY_ = std::fmod(currentPosY_ + 45.0f, 360.0f);
  if (currentPosY_ == 0.0f) {
    currentPosY_ = 360.0f;
  }
  controlCamera_ = true;
  CountCameraMovement();
}

void LevelCamera::RightRotate() {
  if (controlCamera_) {
    return;
  }
  currentPosY_ = std::fmod(currentPosY_ - 45.0f, 360.0f);
  if (currentPosY_ < 0.0f) {
    currentPosY_ += 360.0f;
  }
  // A first step at once, so the settle from 0 goes the short way across it.
  TurnYaw(-angularVelocity * world().deltaTime());
  controlCamera_ = true;
  CountCameraMovement();
}

void LevelCamera::ResetObject() {
  if (rotating_) {
    // A restart in the middle of a gesture ends it: nobody will call EndRotation for it, and the
    // view must not stay between two resting angles with the button hidden.
    rotating_ = false;
    twoFingersRot_ = false;
    mouseRot_ = false;
    SetButtonVisiblity(true);
    controlCamera_ = true;
  }
  if (currentPosY_ != 0.0f && currentPosY_ != 360.0f) {
    currentPosY_ = currentPosY_ > 180.0f ? 360.0f : 0.0f;
    controlCamera_ = true;
  }
}

void LevelCamera::SetButtonVisiblity(bool visible) {
  button_.visible = visible;
}

void LevelCamera::FixCameraPrespective() {
  const float a = std::abs((std::fmod(yaw(), 90.0f) / 90.0f - 0.5f) * 2.0f);
  if (Camera* camera = mainCamera()) {
    camera->transform().SetLocalEulerAngles({45.0f - kIsometricTiltDrop * a, 45.0f, 0.0f});
  }
  transform().SetLocalPosition({0.0f, -kIsometricDrop * a, 0.0f});
}

float LevelCamera::yaw() const {
  float y = transform().localEulerAngles().y;
  const float whole = std::round(y);
  if (std::abs(y - whole) < kWholeDegreeSlack) {
    y = whole;
  }
  return y >= 360.0f ? y - 360.0f : y;
}

Camera* LevelCamera::mainCamera() const {
  return gameObject().GetComponentInChildren<Camera>(true);
}

InputManager& LevelCamera::input() const {
  return InputManager::Of(world());
}

void LevelCamera::SetYaw(float degrees) {
  glm::vec3 euler = transform().localEulerAngles();
  euler.y = degrees;
  transform().SetLocalEulerAngles(euler);
}

void LevelCamera::TurnYaw(float degrees) {
  // About the parent's vertical axis, composed on the rotation so no Euler round trip creeps in.
  transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
                               transform().localRotation());
}

void LevelCamera::RoundYaw() {
  SetYaw(std::round(yaw()));
}

void LevelCamera::ViewChanged() {
  FixCameraPrespective();
  TeleportGuides::UpdateAll(world());
}

void LevelCamera::CountCameraMovement() {
  if (LevelController* controller = world().context().Get<PlayServices>().levelController) {
    controller->AddToLevelInfo("camera");
  }
}

Component::KeyPart LevelCamera::WriteKey(KeyWriter& key) const {
  if (key.withView()) {
    key.Angles(transform().eulerAngles());
  }
  return KeyPart::kWritten;
}

}  // namespace jelly
