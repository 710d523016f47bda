#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Selectable.h"

namespace jelly::ui {

// A pressable element. Its click handlers take a string, by convention the button's name, and
// dispatch on it. A press squashes the element (wider and lower) and it springs back when let
// go, like the blob.
class Button final : public Selectable {
 public:
  using Handler = std::function<void(const std::string&)>;

  static constexpr glm::vec2 kSquash{1.04f, 0.92f};

  // The handler hears the button's name at each click.
  void AddListener(Handler handler);
  // The handler hears `argument` at each click.
  void AddListener(Handler handler, std::string argument);
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Runs the handlers in the order they were added.
  void OnClick() override;
  void OnPointerDown() override;
  // Enter or A on the focused button: the same squash and click as a tap.
  void OnSubmit() override;

  void Update(float dt) override;

 private:
  struct Listener {
    Handler handler;
    std::string argument;
    bool useName;
  };
  std::vector<Listener> listeners_;
  glm::vec2 squashVelocity_{0.0f};
};

}  // namespace jelly::ui
