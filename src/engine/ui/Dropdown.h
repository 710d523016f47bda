#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Selectable.h"

namespace jelly {
class GameObject;
}

namespace jelly::ui {

class Text;

// A button that shows its chosen option and, pressed, opens the list of options under itself
// over the rest of its canvas. Picking an option (tap, or the arrows and Enter) closes the
// list and reports the new value; a tap outside closes it unchanged.
class Dropdown final : public Selectable {
 public:
  using Listener = std::function<void(int)>;

  Text* captionText = nullptr;
  // The list's look.
  std::string listSprite = "frame_panel";
  glm::vec4 listColor{1.0f};
  glm::vec4 itemTextColor{0.18f, 0.227f, 0.29f, 1.0f};
  glm::vec4 chosenColor{0.5f, 0.27f, 0.76f, 0.18f};
  float itemHeight = 56.0f;

  const std::vector<std::string>& options() const { return options_; }
  // Keeps the value when it is still an option, else the first.
  void SetOptions(std::vector<std::string> options);
  int value() const { return value_; }
  void SetValue(int value);
  void OnValueChanged(Listener listener) { changed_ = std::move(listener); }

  bool expanded() const { return list_ != nullptr; }
  void Show();
  void Hide();

  void OnClick() override { expanded() ? Hide() : Show(); }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Refresh();

  std::vector<std::string> options_;
  int value_ = 0;
  Listener changed_;
  GameObject* list_ = nullptr;
};

}  // namespace jelly::ui
