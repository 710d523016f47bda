/*
 * Scrolls the world map up and down by touch. The first Update calls Open, which measures the
 * buttons and the limiter and passes them to Place to set the limits and the starting height.
 * Later frames turn the touch into a Pointer for Scroll, which drags, glides and pulls back at the
 * limits. Every change of height goes through MoveUp, so y_, the camera and the content stay in
 * step.
 */
#include "ui/levelselect/MenuWorldSelect.h"

#include <algorithm>
#include <cmath>

#include "core/InputManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/levelselect/Limiter.h"

namespace jelly {

void MenuWorldSelect::MoveUp(float by) {
  y_ += by;
  if (camera != nullptr) {
    glm::vec3 p = camera->localPosition();
    p.y = y_;
    camera->SetLocalPosition(p);
  }
  // The content moves against the camera: a y_ of 200 puts it at -200.
  if (content != nullptr) {
    content->SetAnchoredPosition({content->anchoredPosition().x, -y_});
  }
}

void MenuWorldSelect::Open() {
  if (limiter == nullptr || worldsList.empty()) {
    return;
  }
  limiter->UpdateLimiter();
  // A button's height on the map: its group's and its own.
  const auto height = [](const ui::RectTransform& group, const Transform& button) {
    const auto* rect = button.gameObject().GetComponent<ui::RectTransform>();
    return group.anchoredPosition().y + (rect != nullptr ? rect->anchoredPosition().y : 0.0f);
  };
  float first = 0.0f;
  float last = 0.0f;
  bool firstFound = false;
  bool blocked = false;
  // The walk relies on groups and children being in play order, since it stops at the first button
  // that can't be pressed and keeps the height of the one before. The very first button sets the
  // lower end even if it is locked.
  for (const ui::RectTransform* group : worldsList) {
    for (const Transform* child : group->transform().children()) {
      const auto* button = child->gameObject().GetComponent<ui::Button>();
      if (button == nullptr) {
        continue;
      }
      if (!firstFound) {
        first = height(*group, *child);
        firstFound = true;
      }
      if (!button->interactable) {
        blocked = true;
        break;
      }
      last = height(*group, *child);
    }
    if (blocked) {
      break;
    }
  }
  const ui::Canvas* canvas = gameObject().GetComponentInParent<ui::Canvas>();
  // Half the canvas height is the distance from the view's centre to its edge; without a canvas it
  // is 0.
  const float orthographicSize =
      canvas != nullptr ? 0.5f * canvas->Size(world().screenSize()).y : 0.0f;
  Place(limiter->transform().position().y, first, last, orthographicSize);
}

void MenuWorldSelect::Place(float limiterY, float firstButtonY, float lastLevelY,
                            float orthographicSize) {
  if (camera != nullptr) {
    y_ = camera->localPosition().y;
  }
  // With offsets of 0, a half height of 400, a limiter at 2000 and a first button at 100, the
  // centre may travel from 500 to 1600.
  maxPosition = limiterY - orthographicSize + offsetUp;
  LastLevelposition = lastLevelY;
  minPosition = firstButtonY + orthographicSize - offsetDown;
  // This is a relative move: from a camera at 500 with minPosition 500, a last open button at 900
  // moves the view by 400 and centres it.
  MoveUp(LastLevelposition - minPosition);
  // On a map shorter than the screen the maximum falls below the minimum, which std::clamp doesn't
  // allow; the inner max makes the minimum win.
  MoveUp(std::clamp(y_, minPosition, std::max(minPosition, maxPosition)) - y_);
}

void MenuWorldSelect::Update(float) {
  if (!opened_) {
    Open();
    opened_ = true;
  }
  // While the energy canvas is open the map neither reads touches nor glides.
  if (energyCanvas != nullptr && energyCanvas->activeInHierarchy()) {
    return;
  }
  const InputManager& input = InputManager::Of(world());
  Pointer pointer;
  pointer.touching = input.getOnTap();
  // True just on the first frame of a touch, when Scroll must take a new reference point instead
  // of measuring from the previous drag.
  pointer.began = pointer.touching && !wasTouching_;
  wasTouching_ = pointer.touching;
  pointer.y = pointer.began ? input.BeginPosition().y : input.CurrentPosition().y;
  Scroll(pointer);
}

void MenuWorldSelect::Scroll(const Pointer& pointer) {
  if (pointer.began) {
    BeginPosition = pointer.y / worldSlideResistance;
  }
  if (pointer.touching) {
    // A finger moving up makes the difference negative and lowers the view, so the map follows the
    // finger. BeginPosition then shifts towards the finger by the kFollow share, ready for the
    // next frame.
    difference = BeginPosition - pointer.y / worldSlideResistance;
    BeginPosition += -kFollow * difference;
    if (Outside()) {
      value = kOutsideResistance;
      // Clearing the velocity keeps a release beyond the limits from gliding further out.
      velocity = 0.0f;
    } else {
      value = 1.0f;
      velocity = difference;
    }
    MoveUp(difference * value);
    return;
  }
  // Half the remaining gap closes each frame: 100 units out becomes 50, then 25, before any
  // velocity is added.
  if (y_ < minPosition) {
    MoveUp((minPosition - y_) * 0.5f);
  } else if (y_ > maxPosition) {
    MoveUp(-(y_ - maxPosition) * 0.5f);
  }
  difference = 0.0f;
  MoveUp(velocity);
  velocity *= Outside() ? kFrictionOutside : kFrictionInside;
  // Friction alone only shrinks the velocity, so a tiny remainder is cut to zero to end the glide.
  if (std::abs(velocity) < 1e-4f) {
    velocity = 0.0f;
  }
}

}  // namespace jelly
