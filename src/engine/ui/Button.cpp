#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace jelly::ui {

namespace {

// A soft spring: it overshoots a little and settles within about a quarter of a second.
constexpr float kStiffness = 700.0f;
constexpr float kDamping = 22.0f;

}  // namespace

void Button::AddListener(Handler handler) {
  listeners_.push_back({std::move(handler), {}, true});
}

void Button::AddListener(Handler handler, std::string argument) {
  listeners_.push_back({std::move(handler), std::move(argument), false});
}

void Button::OnClick() {
  if (!IsInteractable()) {
    return;
  }
  // A handler may remove the button (a scene change): work on copies.
  const std::vector<Listener> listeners = listeners_;
  const std::string name = gameObject().name();
  for (const Listener& l : listeners) {
    l.handler(l.useName ? name : l.argument);
  }
}

void Button::OnPointerDown() {
  Selectable::OnPointerDown();
  // The squash starts at once; the release springs back.
  if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
    rect->pressScale = kSquash;
    squashVelocity_ = glm::vec2(0.0f);
  }
}

void Button::OnSubmit() {
  if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
    rect->pressScale = kSquash;
  }
  OnClick();
}

void Button::Update(float dt) {
  Selectable::Update(dt);
  RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (rect == nullptr) {
    return;
  }
  const glm::vec2 target = pressed() ? kSquash : glm::vec2(1.0f);
  const glm::vec2 offset = rect->pressScale - target;
  if (glm::dot(offset, offset) < 1e-8f && glm::dot(squashVelocity_, squashVelocity_) < 1e-6f) {
    rect->pressScale = target;
    return;
  }
  // Fixed small steps keep the spring steady whatever the frame time.
  float remaining = std::min(world().unscaledDeltaTime(), 0.1f);
  while (remaining > 0.0f) {
    const float step = std::min(remaining, 1.0f / 240.0f);
    const glm::vec2 force = -kStiffness * (rect->pressScale - target) - kDamping * squashVelocity_;
    squashVelocity_ += force * step;
    rect->pressScale += squashVelocity_ * step;
    remaining -= step;
  }
}

}  // namespace jelly::ui
