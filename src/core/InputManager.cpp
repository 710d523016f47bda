#include "core/InputManager.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/ui/UiSystem.h"
#include "platform/Platform.h"

namespace jelly {

namespace {

constexpr float kRadToDeg = 57.29578f;

// Measured from the screen's up direction, clockwise, in [0, 360).
float FingersAngle(glm::vec2 v) {
  const float angle = std::atan2(v.x, v.y) * kRadToDeg;
  return v.x < 0.0f ? angle + 360.0f : angle;
}

// The unsigned angle between two movements; 0 when either is (nearly) still.
float AngleBetween(glm::vec2 a, glm::vec2 b) {
  const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < 1e-15f) {
    return 0.0f;
  }
  return std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

}  // namespace

InputManager& InputManager::Of(World& world) {
  return world.context().Get<InputManager>();
}

InputFrame& InputManager::Connect(World& world) {
  InputManager& input = Of(world);
  if (!input.connected_) {
    input.connected_ = true;
    world.AddFrameHook([](World& w) {
      InputManager& self = Of(w);
      // The interface sees the touches first: what it takes is withheld from the stage.
      ui::UiSystem& ui = ui::UiSystem::Of(w);
      ui.events().Process(ui, self.feed_);
      self.withheld_ = ui.events().touchWithheld();
      // Keys the interface used (moving its focus, pressing) are not the stage's as well.
      const KeyState& used = ui.events().usedKeys();
      for (std::size_t k = 0; k < used.pressed.size(); ++k) {
        self.feed_.keys.pressed[k] = self.feed_.keys.pressed[k] && !used.pressed[k];
      }
      self.UpdateInputs(self.feed_, w.deltaTime(), w.screenSize());
      self.feed_ = InputFrame{};
    });
  }
  return input.feed_;
}

bool InputManager::StepWithPlatform(World& world, Platform& platform) {
  if (!platform.BeginFrame(Connect(world))) {
    return false;
  }
  world.SetScreenSize(platform.screenSize());
  world.Step(platform.frameTime());
  return true;
}

void InputManager::UpdateInputs(const InputFrame& frame, float dt, glm::ivec2 screenSize) {
  screenSize_ = screenSize;
  keys_ = frame.keys;
  mouse_ = frame.mouse;
  rightStick_ = frame.gamepad.rightStick;
  if (!frame.touches.empty()) {
    pointerPosition_ = frame.touches.front().position;
  } else if (frame.mouse.present) {
    pointerPosition_ = frame.mouse.position;
  }

  counter_ += dt;
  lastInput_ = Inputs::MAX;
  if (frame.touches.size() == 1) {
    UpdateSingleTouch(frame.touches.front());
  } else if (frame.touches.size() >= 2) {
    UpdateTwoFingers(frame.touches[0], frame.touches[1]);
  } else {
    UpdateMouse(frame.mouse);
  }

  if (frame.touches.empty()) {
    twoFingers_ = false;
    pitchDifference_ = 0.0f;
    difFingersAngle_ = 0.0f;
    doubleTap_ = false;
    // Two fingers lifted together never deliver the first one's end as a single touch; without
    // this the tap would stay held with no finger on the screen.
    tapOn_ = false;
  }
}

void InputManager::UpdateSingleTouch(const Touch& touch) {
  if (twoFingers_) {
    // The second finger was just lifted: the gesture goes on from here as a single touch.
    twoFingers_ = false;
    difFingersAngle_ = 0.0f;
    beginPosition_ = touch.position;
    endPosition_ = touch.position;
    return;
  }
  const bool began = touch.phase == TouchPhase::Began;
  if (began &&
      glm::distance(getUniversalScreenPoint(touch.position),
                    getUniversalScreenPoint(lastInputPosition_)) < kDoubleTapReach &&
      counter_ < timerDoubleTap) {
    doubleTap_ = true;
  }
  lastInputPosition_ = touch.position;
  counter_ = 0.0f;

  if (began) {
    beginPosition_ = touch.position;
    // Not where the last touch was: a swipe whose end arrives with no move before it (a flick)
    // would otherwise be read along a line to an old gesture.
    currentPosition_ = touch.position;
    inputTouch_ = touch.fingerId;
    lastInput_ = Inputs::TAPDOWN;
    tapOn_ = true;
  } else if (touch.phase == TouchPhase::Ended) {
    endPosition_ = touch.position;
    // The swipe is read up to where it ended, the stretch of its last frame included.
    currentPosition_ = touch.position;
    lastInput_ = Inputs::TAPUP;
    tapOn_ = false;
  } else if (tapOn_) {
    // Moved, stationary and cancelled touches alike.
    currentPosition_ = touch.position;
  }
}

void InputManager::UpdateTwoFingers(const Touch& first, const Touch& second) {
  const glm::vec2 p0 = first.position;
  const glm::vec2 p1 = second.position;
  if (!twoFingers_) {
    twoFingers_ = true;
    lastFingersAngle_ = FingersAngle(p1 - p0);
    deltaFingersAngle_ = lastFingersAngle_;
  }
  const float previousSeparation = glm::length(getUniversalScreenPoint(p0 - first.deltaPosition) -
                                               getUniversalScreenPoint(p1 - second.deltaPosition));
  const float currentSeparation =
      glm::length(getUniversalScreenPoint(p0) - getUniversalScreenPoint(p1));

  if (AngleBetween(first.deltaPosition, second.deltaPosition) == 0.0f) {
    difFingersAngle_ = 0.0f;
  } else {
    deltaFingersAngle_ = FingersAngle(p1 - p0);
    difFingersAngle_ = deltaFingersAngle_ - lastFingersAngle_;
    // A turn across the 0/360 line is a small turn, not nearly a whole one.
    if (difFingersAngle_ > 300.0f) {
      difFingersAngle_ -= 360.0f;
    } else if (difFingersAngle_ < -300.0f) {
      difFingersAngle_ += 360.0f;
    }
    lastFingersAngle_ = deltaFingersAngle_;
  }
  pitchDifference_ = previousSeparation - currentSeparation;
}

void InputManager::UpdateMouse(const MouseState& mouse) {
  // Positions stay those of the last touch.
  if (mouse.pressed[0]) {
    lastInput_ = Inputs::TAPDOWN;
  } else if (mouse.released[0]) {
    lastInput_ = Inputs::TAPUP;
  }
}

bool InputManager::GetMouseButton(int button) const {
  return button >= 0 && button < static_cast<int>(mouse_.held.size()) &&
         mouse_.held[static_cast<std::size_t>(button)];
}

bool InputManager::GetMouseButtonDown(int button) const {
  return button >= 0 && button < static_cast<int>(mouse_.pressed.size()) &&
         mouse_.pressed[static_cast<std::size_t>(button)];
}

glm::vec2 InputManager::TapTravel() const {
  return getUniversalScreenPoint(glm::abs(beginPosition_ - endPosition_));
}

bool InputManager::IsTapDown() const {
  return !twoFingers_ && !doubleTap_ && lastInput_ == Inputs::TAPDOWN;
}

bool InputManager::IsTapUp() const {
  if (twoFingers_ || lastInput_ != Inputs::TAPUP) {
    return false;
  }
  const glm::vec2 travel = TapTravel();
  return travel.x < kSlideThreshold || travel.y < kSlideThreshold;
}

bool InputManager::IsSlide() const {
  if (twoFingers_ || lastInput_ != Inputs::TAPUP) {
    return false;
  }
  const glm::vec2 travel = TapTravel();
  return travel.x > kSlideThreshold || travel.y > kSlideThreshold;
}

glm::vec2 InputManager::getUniversalScreenPoint(glm::vec2 position) const {
  // A minimised window reports a zero size; keep the division finite.
  return position / glm::vec2(glm::max(screenSize_, glm::ivec2(1)));
}

}  // namespace jelly
