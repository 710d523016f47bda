#pragma once

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "platform/Input.h"

namespace jelly::ui {

// A world with one canvas on a screen of a chosen size, and touches fed straight to the event
// system the way the input manager's frame hook feeds them.
struct UiFixture {
  explicit UiFixture(glm::ivec2 screen = {1280, 720}) {
    world.log().SetEcho(false);
    world.log().StartCapture();
    world.SetScreenSize(screen);
    canvas = &Widgets::RectOf(Widgets::CreateCanvas(world, "Canvas").gameObject());
  }

  UiSystem& ui() { return UiSystem::Of(world); }

  // A fixed-size element whose centre is at `centre` units from the canvas's bottom-left.
  RectTransform& Place(RectTransform& rect, glm::vec2 centre, glm::vec2 size) {
    rect.SetAnchor({0.0f, 0.0f}).SetSizeDelta(size).SetAnchoredPosition(centre);
    return rect;
  }

  Button& AddButton(const std::string& name, glm::vec2 centre, glm::vec2 size = {100, 60}) {
    Button& b = Widgets::CreateButton(*canvas, name, "", glm::vec4(1.0f));
    Place(Widgets::RectOf(b.gameObject()), centre, size);
    b.AddListener([this](const std::string& arg) { clicks.push_back(arg); });
    return b;
  }

  // One frame of touch input (screen pixels), then a world step.
  void Touch(TouchPhase phase, glm::vec2 at, int finger = 0) {
    InputFrame frame;
    frame.touches.push_back({finger, phase, at, {}});
    Frame(frame);
  }
  void Frame(const InputFrame& frame = {}) {
    ui().events().Process(ui(), frame);
    world.Step(1.0f / 60.0f);
  }
  void Tap(glm::vec2 at) {
    Touch(TouchPhase::Began, at);
    Touch(TouchPhase::Ended, at);
  }

  World world;
  RectTransform* canvas = nullptr;
  std::vector<std::string> clicks;
};

}  // namespace jelly::ui
