#include "ui/levelselect/HorizontalScroll.h"

#include <algorithm>
#include <cmath>

#include "core/InputManager.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace jelly {

namespace {

// Below this the flick has died out.
constexpr float kRestVelocity = 1e-5f;

}  // namespace

void HorizontalScroll::Start() {
  if (world().screenSize().x > 0) {
    screenWidth = static_cast<float>(world().screenSize().x);
  }
  if (list != nullptr) {
    x_ = list->anchoredPosition().x;
  }
  targetPos = x_;
}

void HorizontalScroll::Update(float) {
  const InputManager& input = InputManager::Of(world());
  Pointer pointer;
  pointer.touching = input.getOnTap();
  // A quick second tap is still a new drag, though the input manager calls it a double tap.
  pointer.began = pointer.touching && !wasTouching_;
  wasTouching_ = pointer.touching;
  pointer.x = pointer.began ? input.BeginPosition().x : input.CurrentPosition().x;
  if (world().screenSize().x > 0) {
    screenWidth = static_cast<float>(world().screenSize().x);
  }
  if (input.mouseWheel() != 0.0f) {
    // One notch moves about one level.
    Nudge(-input.mouseWheel() * 190.0f);
  }
  Scroll(pointer);
}

void HorizontalScroll::SetX(float x) {
  x_ = x;
  if (list != nullptr) {
    list->SetAnchoredPosition({x_, list->anchoredPosition().y});
  }
}

bool HorizontalScroll::atTarget() const {
  return std::abs(targetPos - x_) < 1.0f;
}

void HorizontalScroll::Scroll(const Pointer& pointer) {
  const float left = x_ + leftLimit;
  const float right = x_ + rightLimit;
  if (pointer.began) {
    beginPos = pointer.x / screenWidth;
    pressX_ = pointer.x;
    dragTravel_ = 0.0f;
  }
  if (pointer.touching) {
    difference = beginPos - pointer.x / screenWidth;
    beginPos += -kFollow * difference;
    if (left <= 0.0f || right >= 0.0f) {
      value = 1.0f;
      velocity = difference;
    } else {
      value = kOutsideResistance;
      velocity = 0.0f;
    }
    SetX(x_ - difference * value * speed);
    targetPos = x_;
    dragTravel_ = std::max(dragTravel_, std::abs(pointer.x - pressX_));
    return;
  }
  // The release's click has been heard by now: a later press by key is no drag.
  dragTravel_ = 0.0f;
  if (!atTarget()) {
    const float d = targetPos - x_;
    SetX(x_ + kGlide * d);
    if (atTarget()) {
      SetX(targetPos);
    }
  } else if (left > 0.0f || right < 0.0f) {
    // The spring carries the target along, or the glide would pull the list back out.
    SetX(x_ - kSpring * (left > 0.0f ? left : right));
    targetPos = x_;
  }
  if (velocity != 0.0f && atTarget()) {
    difference = 0.0f;
    SetX(x_ - velocity * speed);
    targetPos = x_;
    velocity *= kFriction;
    if (std::abs(velocity) < kRestVelocity) {
      velocity = 0.0f;
    }
  }
}

void HorizontalScroll::SetNewTarget(float place) {
  // The place of the target relative to the centre is x + place; the ends stay inside the
  // markers.
  targetPos = std::clamp(x_ - (x_ + place), -rightLimit, -leftLimit);
  velocity = 0.0f;
}

void HorizontalScroll::CentreOn(float place) {
  SetNewTarget(place);
  SetX(targetPos);
}

void HorizontalScroll::Nudge(float units) {
  targetPos = std::clamp(targetPos - units, -rightLimit, -leftLimit);
  velocity = 0.0f;
}

}  // namespace jelly
