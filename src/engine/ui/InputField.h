#pragma once

#include <functional>
#include <string>

#include "engine/ui/Selectable.h"

namespace jelly::ui {

class Image;
class Text;

// A one-line text field: a tap (or Enter on the focused field) starts editing through the
// platform's text input (which shows the soft keyboard on touch devices); typed text goes in
// up to `characterLimit` characters, Backspace takes the last one back, Enter, Escape or a
// tap elsewhere ends editing. While editing, the stage gets no keys. The caret blinks at the
// end of the text; the placeholder shows while the field is empty.
class InputField final : public Selectable {
 public:
  using Listener = std::function<void(const std::string&)>;

  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  Image* caret = nullptr;
  // In characters; 0 for no limit.
  int characterLimit = 0;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool editing() const { return editing_; }

  void OnValueChanged(Listener listener) { valueChanged_ = std::move(listener); }
  void OnEndEdit(Listener listener) { endEdit_ = std::move(listener); }

  void BeginEdit();
  void EndEdit();

  void OnClick() override { BeginEdit(); }
  void OnSubmit() override;
  void OnText(const std::string& typed, const KeyState& keys) override;
  void OnFocusLost() override { EndEdit(); }
  void Update(float dt) override;
  void OnDisable() override;

 private:
  void Refresh();

  std::string text_;
  bool editing_ = false;
  float blink_ = 0.0f;
  Listener valueChanged_;
  Listener endEdit_;
};

}  // namespace jelly::ui
