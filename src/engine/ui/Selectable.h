#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "platform/Input.h"

namespace jelly::ui {

class Graphic;

// An element the player can press or focus: buttons, text inputs, drop-downs. It gives its
// target graphic the look of its state (hover, pressed, disabled). The event system calls the
// pointer hooks; the screen only sets `interactable` and listens to what the subclass offers.
class Selectable : public Component {
 public:
  struct Looks {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.93f, 0.93f, 0.95f, 1.0f};
    glm::vec4 pressed{0.8f, 0.8f, 0.86f, 1.0f};
    glm::vec4 disabled{0.82f, 0.82f, 0.82f, 0.5f};
    // Seconds to blend from one look to the next.
    float blend = 0.08f;
  };

  bool interactable = true;
  Graphic* targetGraphic = nullptr;
  Looks looks;

  // Interactable itself and not inside a group that forbids it (as of the last layout).
  bool IsInteractable() const { return interactable && groupAllows_ && isActiveAndEnabled(); }
  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_ && pointerInside_; }
  bool focused() const { return focused_; }

  // --- Called by the event system ---
  virtual void OnPointerDown() {
    pressed_ = true;
    pointerInside_ = true;
  }
  virtual void OnPointerUp() { pressed_ = false; }
  // A press that ended on the element. May destroy anything, this element too.
  virtual void OnClick() {}
  // Enter or the gamepad's A on the focused element.
  virtual void OnSubmit() { OnClick(); }
  // Text typed while this element receives text.
  virtual void OnText(const std::string& /*typed*/, const KeyState& /*keys*/) {}
  virtual void OnFocusLost() {}
  // Whether the arrows may move the focus onto it.
  virtual bool Navigable() const { return true; }
  void SetHovered(bool on) { hovered_ = on; }
  void SetPointerInside(bool inside) { pointerInside_ = inside; }
  void SetFocused(bool on) { focused_ = on; }
  void SetGroupAllows(bool allows) { groupAllows_ = allows; }

  void Update(float dt) override;
  void OnDisable() override;

 protected:
  // The look the state asks for now.
  glm::vec4 StateLook() const;

 private:
  bool hovered_ = false;
  bool pressed_ = false;
  bool pointerInside_ = false;
  bool focused_ = false;
  bool groupAllows_ = true;
};

}  // namespace jelly::ui
