/*
 * Builds the option list anew at each Show, as a layer under the canvas, and destroys it in Hide.
 * The list_ pointer is the whole open or closed state: Show sets it, Hide clears it, and
 * expanded() reads it. A pick runs Hide, then SetValue, which refreshes the caption and tells the
 * listener if the value changed. New options close an open list, since its items were made from
 * the old ones.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace jelly::ui {

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // A value past the new end moves to the last option: 4 with three options becomes 2. The
  // listener is not told.
  value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
  if (expanded()) {
    Hide();
  }
  Refresh();
}

void Dropdown::SetValue(int value) {
  if (options_.empty()) {
    return;
  }
  value = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  // Compared after clamping, so asking for 9 while the last of three options is chosen reports
  // nothing.
  const bool changed = value != value_;
  value_ = value;
  Refresh();
  if (changed && changed_) {
    changed_(value_);
  }
}

void Dropdown::Refresh() {
  if (captionText != nullptr) {
    captionText->text =
        options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)];
  }
}

void Dropdown::Show() {
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  RectTransform* own = gameObject().GetComponent<RectTransform>();
  if (expanded() || canvas == nullptr || own == nullptr || options_.empty()) {
    return;
  }
  RectTransform& root = Widgets::RectOf(canvas->gameObject());
  // Last under the canvas, so it draws and takes touches over everything else there.
  RectTransform& layer = Widgets::CreateElement(root, gameObject().name() + " List");
  layer.Fill();
  list_ = &layer.gameObject();
  // A clear button over the whole canvas, made before the panel so that it lies beneath it and
  // takes the taps that miss the list.
  Button& blocker = Widgets::CreateButton(layer, "Blocker", "", glm::vec4(0.0f));
  Widgets::RectOf(blocker.gameObject()).Fill();
  blocker.AddListener([this](const std::string&) { Hide(); });

  // hitRect is in pixels and the offsets below are in canvas units, hence the divisions by the
  // scale.
  const float scale = own->toScreen().scale.y > 0.0f ? own->toScreen().scale.y : 1.0f;
  const Rect below = own->hitRect();
  const float height = itemHeight * static_cast<float>(options_.size()) + 16.0f;
  Image& panel = Widgets::CreateImage(layer, "Panel", listSprite, listColor);
  panel.shadow = true;
  RectTransform& panelRect = Widgets::RectOf(panel.gameObject());
  panelRect.SetAnchor({0.0f, 0.0f}).SetPivot({0.0f, 1.0f});
  // Under the drop-down when there is room, else over it.
  const float top = below.min.y / scale - 4.0f;
  // y is the panel's top edge. Three options of 56 need 184 units: with the drop-down's bottom at
  // 150, top is 146 and the panel does not fit, so it goes above.
  const float y = top - height >= 0.0f ? top : below.max.y / scale + 4.0f + height;
  panelRect.offsetMin = {below.min.x / scale, y - height};
  panelRect.offsetMax = {below.max.x / scale, y};

  Selectable* current = nullptr;
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const bool chosen = static_cast<int>(i) == value_;
    Button& item = Widgets::CreateButton(panelRect, "Item " + std::to_string(i), "",
                                         chosen ? chosenColor : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    item.looks.highlighted = {0.5f, 0.27f, 0.76f, 0.12f};
    RectTransform& rect = Widgets::RectOf(item.gameObject());
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}).SetPivot({0.5f, 1.0f});
    // Rows hang from the panel's top, 8 units in: with a height of 56 the first spans -8 to -64.
    // The 16 in the panel's height is this margin twice.
    rect.offsetMin = {8.0f, -8.0f - itemHeight * static_cast<float>(i + 1)};
    rect.offsetMax = {-8.0f, -8.0f - itemHeight * static_cast<float>(i)};
    Text& label =
        Widgets::CreateText(rect, "Text", options_[i],
                            captionText != nullptr ? captionText->fontSize : 22.0f, itemTextColor);
    label.horizontal = HorizontalAlign::Left;
    label.wrap = false;
    label.bestFit = true;
    RectTransform& labelRect = Widgets::RectOf(label.gameObject());
    labelRect.offsetMin = {16.0f, 0.0f};
    labelRect.offsetMax = {-16.0f, 0.0f};
    item.AddListener([this, i](const std::string&) {
      // The list closes first, so the listener may open it again or change the options.
      // Button::OnClick runs a copy of this handler, so its captures outlast the list.
      Hide();
      SetValue(static_cast<int>(i));
    });
    if (chosen) {
      current = &item;
    }
  }
  // Keys continue in the list from the chosen option.
  if (UiSystem::Of(world()).events().focused() == this) {
    UiSystem::Of(world()).events().SetFocus(current);
  }
}

void Dropdown::Hide() {
  if (list_ == nullptr) {
    return;
  }
  GameObject* list = list_;
  // Cleared before the list is switched off, so a Hide called from within that returns at once.
  list_ = nullptr;
  list->SetActive(false);
  world().Destroy(*list);
  EventSystem& events = UiSystem::Of(world()).events();
  if (events.focused() == nullptr && isActiveAndEnabled()) {
    events.SetFocus(this);
  }
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

// The list hangs under the canvas, not under this object, and its handlers hold this pointer, so
// it has to be removed here.
void Dropdown::OnDestroy() {
  Hide();
}

}  // namespace jelly::ui
