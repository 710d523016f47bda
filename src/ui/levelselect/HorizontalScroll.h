#pragma once

#include "engine/Component.h"

namespace jelly {

namespace ui {
class RectTransform;
}

// Scrolls a world's level list sideways. The list lags a dragging finger, keeps drifting after a
// flick, glides to a chosen level, and springs back so that neither end marker passes the
// screen's centre. Positions are canvas units; the list's x is where its own origin sits
// relative to the viewport's centre. A target centres a level as far as the markers let it (so
// targets lie in [-rightLimit, -leftLimit], all x <= 0); the glide moves by the signed
// distance, so it heads for the target from either side (an over-pulled list starts at x > 0).
class HorizontalScroll final : public Component {
 public:
  static constexpr float kSpeed = 400.0f;
  static constexpr float kFollow = 0.3f;
  static constexpr float kGlide = 0.1f;
  static constexpr float kSpring = 0.2f;
  static constexpr float kFriction = 0.9f;
  static constexpr float kOutsideResistance = 0.1f;
  // A drag of more than this many pixels is a scroll, not a tap on a level.
  static constexpr float kTapSlop = 24.0f;

  // One frame of the pointer: a finger, or the mouse held down.
  struct Pointer {
    bool began = false;
    bool touching = false;
    float x = 0.0f;  // screen pixels
  };

  // The list that moves, and its end markers as places in the list.
  ui::RectTransform* list = nullptr;
  float leftLimit = 0.0f;
  float rightLimit = 0.0f;
  float screenWidth = 1920.0f;
  float speed = kSpeed;

  float beginPos = 0.0f;
  float difference = 0.0f;
  float velocity = 0.0f;
  float value = 1.0f;
  float targetPos = 0.0f;

  void Start() override;
  void Update(float dt) override;

  // One frame of scrolling arithmetic; `Update` feeds it the input of the frame.
  void Scroll(const Pointer& pointer);
  // Brings the level at `place` (its x in the list) to the centre.
  void SetNewTarget(float place);
  // Jumps there at once (the screen opening on a level).
  void CentreOn(float place);
  // Glides by a number of canvas units (the mouse wheel); positive shows later levels.
  void Nudge(float units);

  float x() const { return x_; }
  void SetX(float x);
  bool atTarget() const;
  // The finger has moved the list far enough that lifting it is no tap.
  bool dragged() const { return dragTravel_ > kTapSlop; }

 private:
  float x_ = 0.0f;
  float dragTravel_ = 0.0f;
  float pressX_ = 0.0f;
  bool wasTouching_ = false;
};

}  // namespace jelly
