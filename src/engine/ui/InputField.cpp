/*
 * Keeps an editable string and mirrors it into a text, a placeholder and a caret element.
 * `BeginEdit` takes the focus, the text receiver and the platform's text input; `EndEdit` gives
 * back the last two. In between, `OnText` builds the next string and passes it through `SetText`,
 * where the limit, the display and the change listener are handled. `editing_` guards both ends,
 * so repeated calls do nothing.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"
#include "platform/PlatformServices.h"
#include "platform/TextInput.h"

namespace jelly::ui {

namespace {

// Null when the world has no platform services or they offer no text input; editing then goes on
// without it.
TextInput* Service(World& world) {
  const PlatformServices* services = world.context().TryGet<PlatformServices>();
  return services != nullptr ? services->textInput : nullptr;
}

}  // namespace

void InputField::SetText(std::string text) {
  if (characterLimit > 0) {
    // The limit counts codepoints, not bytes, so a cut never splits a UTF-8 sequence: "héllo"
    // limited to 2 becomes "hé", 3 bytes long.
    std::u32string codepoints = DecodeUtf8(text);
    if (codepoints.size() > static_cast<std::size_t>(characterLimit)) {
      codepoints.resize(static_cast<std::size_t>(characterLimit));
      text.clear();
      for (char32_t c : codepoints) {
        AppendUtf8(text, c);
      }
    }
  }
  // Unchanged text stops here, so a listener that sets the same text again does not loop.
  if (text == text_) {
    return;
  }
  text_ = std::move(text);
  Refresh();
  if (valueChanged_) {
    valueChanged_(text_);
  }
}

void InputField::BeginEdit() {
  if (!IsInteractable() || editing_) {
    return;
  }
  editing_ = true;
  blink_ = 0.0f;
  EventSystem& events = UiSystem::Of(world()).events();
  events.SetFocus(this);
  events.SetTextReceiver(this);
  if (TextInput* input = Service(world())) {
    input->StartTextInput();
  }
  Refresh();
}

void InputField::EndEdit() {
  if (!editing_) {
    return;
  }
  // Cleared before the calls below, so ending again from inside them, for example through
  // `OnFocusLost`, returns at once and the listener hears one end per edit.
  editing_ = false;
  UiSystem::Of(world()).events().SetTextReceiver(nullptr);
  if (TextInput* input = Service(world())) {
    input->StopTextInput();
  }
  Refresh();
  if (endEdit_) {
    endEdit_(text_);
  }
}

void InputField::OnSubmit() {
  if (editing_) {
    EndEdit();
  } else {
    BeginEdit();
  }
}

void InputField::OnText(const std::string& typed, const KeyState& keys) {
  if (!editing_) {
    return;
  }
  // Edits are gathered in a copy, so one call reports at most one change. Backspace acts on the
  // old text, before the typed characters are added.
  std::string next = text_;
  if (keys.Pressed(Key::Backspace)) {
    next = DropLastCodepoint(next);
  }
  for (char32_t c : DecodeUtf8(typed)) {
    // Control characters are keys, not text.
    if (c >= 0x20 && c != 0x7F) {
      AppendUtf8(next, c);
    }
  }
  SetText(std::move(next));
  // Comes after `SetText`, so text arriving together with Enter is kept and the end listener
  // receives it. Escape keeps the text too.
  if (keys.Pressed(Key::Enter) || keys.Pressed(Key::Escape)) {
    EndEdit();
  }
}

void InputField::Update(float dt) {
  Selectable::Update(dt);
  if (caret == nullptr) {
    return;
  }
  // Unscaled time keeps the blink rate independent of the game's time scale. The caret shows for
  // the first 0.6 of each second, and `BeginEdit` restarts the count so it appears at once.
  blink_ += world().unscaledDeltaTime();
  const bool on = editing_ && std::fmod(blink_, 1.0f) < 0.6f;
  caret->gameObject().SetActive(on);
  if (!on || textComponent == nullptr) {
    return;
  }
  // At the end of the text, as the text lays itself out.
  const RectTransform* box = textComponent->gameObject().GetComponent<RectTransform>();
  RectTransform* mark = caret->gameObject().GetComponent<RectTransform>();
  if (box == nullptr || mark == nullptr || box->toScreen().scale.x <= 0.0f) {
    return;
  }
  const float scale = box->toScreen().scale.x;
  const TextLayout& laid =
      textComponent->Layout(UiSystem::Of(world()).fonts(), scale, box->rect().size());
  // The layout is in screen pixels and the offsets are in local units: a right edge at 90 pixels
  // with a scale of 1.5 puts x at 60.
  const float x = text_.empty() ? 0.0f : laid.extent.max.x / scale;
  mark->anchorMin = {0.0f, 0.5f};
  mark->anchorMax = {0.0f, 0.5f};
  mark->pivot = {0.0f, 0.5f};
  const glm::vec2 size(2.0f, textComponent->fontSize * 1.2f);
  mark->offsetMin = {x + 1.0f, -size.y * 0.5f};
  mark->offsetMax = mark->offsetMin + size;
}

void InputField::OnDisable() {
  // Runs first, so a disabled field does not stay the text receiver.
  EndEdit();
  Selectable::OnDisable();
}

void InputField::Refresh() {
  if (textComponent != nullptr) {
    textComponent->text = text_;
  }
  if (placeholder != nullptr) {
    placeholder->gameObject().SetActive(text_.empty() && !editing_);
  }
}

}  // namespace jelly::ui
