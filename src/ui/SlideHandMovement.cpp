#include "ui/SlideHandMovement.h"

#include <algorithm>

#include "core/InputManager.h"
#include "core/UtilsVorbel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "ui/StartPanel.h"

namespace jelly {

glm::vec2 SlideHandMovement::position() const {
  return ui::Widgets::RectOf(gameObject()).anchoredPosition();
}

void SlideHandMovement::SetPosition(glm::vec2 p) {
  ui::Widgets::RectOf(gameObject()).SetAnchoredPosition(p);
}

void SlideHandMovement::Start() {
  // The hand starts on the player, as the screen shows it.
  // From the player towards its goal, as the screen shows them.
  const Camera* camera = Camera::Main(world());
  const glm::vec2 size(world().screenSize());
  const auto onCanvas = [&](const GameObject& object) {
    return glm::vec2(camera->WorldToScreenPoint(object.transform().position())) *
           (ui::Canvas::kReferenceShortSide / std::min(size.x, size.y));
  };
  const GameObject* player = world().FindWithTag(tags::Player);
  const GameObject* goal = world().FindWithTag(tags::GoalCube);
  if (camera != nullptr && player != nullptr) {
    SetPosition(onCanvas(*player));
  }
  originPos = position();
  endPos = camera != nullptr && goal != nullptr ? onCanvas(*goal) : originPos + kSwipe;
  destination = endPos;
  startPanel = world().FindObjectOfType<StartPanel>();
  // Unseen until the view opens.
  transform().SetLocalScale(glm::vec3(0.0f));
}

void SlideHandMovement::Update(float dt) {
  const glm::vec2 p = position();
  if (p == originPos) {
    destination = endPos;
  }
  if (p == endPos) {
    timer += dt;
    if (timer >= limit) {
      SetPosition(originPos);
      timer = 0.0f;
    }
  }
  // Until the intro opens the view the hand waits on the player. The panel goes away once
  // the view is open, so it is looked up again each frame until then.
  if (!started_) {
    startPanel = world().FindObjectOfType<StartPanel>();
    started_ = startPanel == nullptr || startPanel->AtSecondStage();
    if (!started_) {
      return;
    }
    transform().SetLocalScale(glm::vec3(1.0f));
  }
  startTimer += dt;
  if (startTimer > 0.8f) {
    const glm::vec2 to = destination - position();
    const float step = velocity * dt;
    SetPosition(glm::length(to) <= step ? destination : position() + to / glm::length(to) * step);
  }
  if (InputManager::Of(world()).IsTapDown()) {
    world().Destroy(gameObject());
  }
}

}  // namespace jelly
