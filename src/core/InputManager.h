#pragma once

#include <glm/glm.hpp>

#include "platform/Input.h"

namespace jelly {

class Platform;
class World;

// The touch screen reduced to a few per-frame events and values that the game polls: a tap went
// down or came up, the tap was a slide, a double tap, two fingers turning and pinching, the back
// key. One instance lives in each world's context; it is refreshed once per frame before anything
// else runs, so every reader sees an event in exactly one frame whatever order they run in.
// Positions are screen pixels (origin bottom-left); relative thresholds use universal screen
// points (pixels divided by the screen size).
class InputManager {
 public:
  enum class Inputs { TAPDOWN = 0, TAPUP = 1, MAX = 2 };

  // Longest pause between the two taps of a double tap, in seconds.
  static constexpr float timerDoubleTap = 0.2f;
  // Share of the screen a touch must travel along an axis to count as a slide.
  static constexpr float kSlideThreshold = 0.05f;
  // How near (in universal screen points) the second tap of a double tap must land.
  static constexpr float kDoubleTapReach = 0.05f;

  static InputManager& Of(World& world);
  // Installs the once-per-frame refresh on `world` (only once, however often it is called) and
  // returns the frame that the driver fills before each World::Step. The refresh consumes it, so
  // a step with nothing written sees no input.
  static InputFrame& Connect(World& world);
  // One frame driven by a platform: its input and screen size, then a world step of its frame
  // time. Drawing and EndFrame are the caller's. False once the platform asks to quit.
  static bool StepWithPlatform(World& world, Platform& platform);

  void UpdateInputs(const InputFrame& frame, float dt, glm::ivec2 screenSize);

  bool IsTapDown() const;
  // Either axis moving little is enough, so a straight swipe is both a tap-up and a slide; the
  // level controller handles taps first.
  bool IsTapUp() const;
  bool IsSlide() const;
  bool getOnTap() const { return tapOn_; }
  bool isDoubleTApp() const { return doubleTap_; }
  glm::vec2 tapPosition() const { return beginPosition_; }
  glm::vec2 InputVector() const { return currentPosition_ - beginPosition_; }
  glm::vec2 getCurrentPos() const { return tapOn_ ? currentPosition_ : glm::vec2(0.0f); }
  bool BackButtonPressed() const { return keys_.Pressed(Key::Escape); }

  float PitchValue() const { return pitchDifference_; }
  float TwoFingRot() const { return difFingersAngle_; }
  bool TwoFingers() const { return twoFingers_; }
  glm::vec2 BeginPosition() const { return beginPosition_; }
  glm::vec2 EndPosition() const { return endPosition_; }
  glm::vec2 CurrentPosition() const { return currentPosition_; }

  // Where the pointer is: the first touch, else the mouse; it stays put while neither reports.
  glm::vec2 PointerPosition() const { return pointerPosition_; }
  // The mouse wheel's turn this frame (positive away from the player).
  float mouseWheel() const { return mouse_.wheel; }
  // A gamepad's right stick (x right, y up, 0 at rest); its left stick arrives as the arrows.
  glm::vec2 RightStick() const { return rightStick_; }
  // Mouse buttons (0 left, 1 right, 2 middle): held now, and gone down this frame.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  // A key that went down this frame (the desktop shortcuts).
  bool GetKeyDown(Key key) const { return keys_.Pressed(key); }
  // A key that went up this frame.
  bool GetKeyUp(Key key) const { return keys_.Released(key); }

  glm::vec2 getUniversalScreenPoint(glm::vec2 position) const;

  // The current touch began on an interactable interface element (a button, say): the stage's
  // own actions (the level's swipes and taps, the editor's picks) leave it alone. Every reading
  // above still reports it, for the parts that follow raw touches.
  bool withheldFromStage() const { return withheld_; }

 private:
  void UpdateSingleTouch(const Touch& touch);
  void UpdateTwoFingers(const Touch& first, const Touch& second);
  void UpdateMouse(const MouseState& mouse);
  // |begin - end| per axis, in universal screen points.
  glm::vec2 TapTravel() const;

  Inputs lastInput_ = Inputs::MAX;
  glm::vec2 beginPosition_{0.0f};
  glm::vec2 endPosition_{0.0f};
  glm::vec2 currentPosition_{0.0f};
  bool tapOn_ = false;
  int inputTouch_ = 0;
  bool twoFingers_ = false;
  bool doubleTap_ = false;
  float counter_ = 0.0f;
  float pitchDifference_ = 0.0f;
  float lastFingersAngle_ = 0.0f;
  float deltaFingersAngle_ = 0.0f;
  float difFingersAngle_ = 0.0f;
  glm::vec2 lastInputPosition_{0.0f};

  glm::vec2 pointerPosition_{0.0f};
  MouseState mouse_;
  glm::vec2 rightStick_{0.0f};
  KeyState keys_;
  glm::ivec2 screenSize_{1280, 720};

  InputFrame feed_;
  bool connected_ = false;
  bool withheld_ = false;
};

}  // namespace jelly
