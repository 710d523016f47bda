#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class Camera;
class InputManager;

// The in-level camera rig: this component sits on a pivot whose local yaw is the view's turn,
// with the main camera as a child looking down at (pitch, 45, 0). The player turns the view by a
// drag that starts on the turn button, by a double tap and drag, or by turning two fingers; when
// the gesture ends the view settles at the nearest multiple of 45 degrees. A pinch zooms. The
// level controller decides when a turn starts, follows and ends. On a desktop a right-button
// drag turns the view as a drag from the turn button does, and the mouse wheel zooms.
class LevelCamera : public Component {
 public:
  // The on-screen turn button: its centre and size in pixels, and whether it shows. Drawing and
  // its appear and disappear animations belong to the interface that reads `visible`.
  struct ScreenButton {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    bool visible = true;
  };

  // Degrees per second of the automatic turn.
  static constexpr float angularVelocity = 200.0f;
  static constexpr float kMinOrthographicSize = 5.0f;
  static constexpr float kMaxOrthographicSize = 20.0f;
  // Orthographic size one notch of the mouse wheel takes off (away) or adds (towards).
  static constexpr float kWheelZoomStep = 1.0f;
  // The mouse button whose drag turns the view.
  static constexpr int kTurnMouseButton = 1;

  void Awake() override;
  void Update(float dt) override;

  // Whether the input asks for a turn (read by the level controller while idle).
  bool ActivateRotation() const;
  void StartRotation();
  // The input that started the turn is still held: the fingers, the touch or the mouse button.
  bool GestureHeld() const;
  // Follows the gesture, every frame of the turn.
  void ControlCamera();
  void EndRotation();
  // Picks the multiple of 45 degrees to settle at.
  void FixNewPos();
  // Turns by 45 degrees (for buttons bound in the stage data and the desktop keys).
  void LeftRotate();
  void RightRotate();
  // A level restart settles the view back at the start.
  // The view, where the key asks for it.
  KeyPart WriteKey(KeyWriter& key) const override;
  void ResetObject() override;
  void SetButtonVisiblity(bool visible);
  // Tilt and height follow the turn: isometric at multiples of 90 degrees, 45 degrees down
  // half-way between.
  void FixCameraPrespective();

  // Frames the start view for the screen the camera draws into: the smallest orthographic size,
  // from kMinOrthographicSize up to `largest`, at which every block standing on `cells` fits
  // (ViewFit), again whenever the screen changes shape. A pinch zooms on from there.
  void FrameStartView(std::vector<glm::vec3> cells, float largest);
  // The `largest` of the framing, else the camera's size.
  float LargestStartSize() const;

  const ScreenButton& RotationButton() const { return button_; }
  void SetRotationButton(const ScreenButton& button) { button_ = button; }
  bool TwoFingRot() const { return twoFingersRot_; }
  bool MouseRot() const { return mouseRot_; }
  float currentPosY() const { return currentPosY_; }
  bool controlCamera() const { return controlCamera_; }
  glm::vec2 mouseClick() const { return mouseClick_; }

  // The pivot's local yaw in [0, 360), free of the read-back noise around whole degrees.
  float yaw() const;
  // The main camera under the pivot, or nullptr while there is none.
  Camera* mainCamera() const;

 private:
  InputManager& input() const;
  void SetYaw(float degrees);
  void TurnYaw(float degrees);
  void RoundYaw();
  // Perspective and teleport guides follow every change of view.
  void ViewChanged();
  void CountCameraMovement();
  // Changes the orthographic size by `sizeChange` (positive zooms out), within the limits.
  void Zoom(float sizeChange);

  // Frames the view for the screen's shape, when it has changed since the last framing.
  void FollowScreenShape();

  struct Framing {
    std::vector<glm::vec3> cells;
    float largest = kMaxOrthographicSize;
    glm::ivec2 screen{0};
  };
  std::optional<Framing> framing_;
  glm::vec2 mouseClick_{0.0f};
  ScreenButton button_;
  float currentPosY_ = 0.0f;
  bool controlCamera_ = false;
  bool twoFingersRot_ = false;
  // The current turn follows a right-button drag.
  bool mouseRot_ = false;
  // Between StartRotation and EndRotation.
  bool rotating_ = false;
};

}  // namespace jelly
