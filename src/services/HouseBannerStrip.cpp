/*
 * Builds a banner's canvas once and lets views take turns with it. Present stores who is using the
 * strip, the message and the tap handler, but does not make it visible; SetShown does that
 * separately. Release clears the strip for the view that presented last.
 */
#include "services/HouseBannerStrip.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "localisation/TranslatedText.h"
#include "ui/ButtonFX.h"
#include "ui/LocalisedWidgets.h"
#include "ui/Theme.h"

namespace jelly {

namespace {

using ui::RectTransform;
using ui::Widgets;

// A leaderboard banner's shape, in canvas units, clear of the screen's edge.
constexpr glm::vec2 kSize{720.0f, 92.0f};
constexpr float kEdge = 8.0f;

}  // namespace

HouseBannerStrip& HouseBannerStrip::Build(GameObject& parent, AdPosition position) {
  World& world = parent.world();
  const bool top = position == AdPosition::Top;
  ui::Canvas& canvas =
      Widgets::CreateCanvas(world, top ? "HouseBannerTop" : "HouseBanner", kSortingOrder);
  canvas.transform().SetParent(&parent.transform());
  RectTransform& screen = Widgets::RectOf(canvas.gameObject());

  ui::Button& strip = Widgets::CreateButton(screen, "Strip", "frame_panel", Theme::kPrimary);
  // The cast is unchecked: it relies on CreateButton giving the button an Image as its graphic.
  static_cast<ui::Image*>(strip.targetGraphic)->shadow = true;
  RectTransform& rect = Widgets::RectOf(strip.gameObject());
  // Serves as both anchor and pivot, so the strip hangs from the top edge or stands on the bottom
  // one. The 8 unit gap below changes sign with it, to point into the screen.
  const float y = top ? 1.0f : 0.0f;
  rect.SetAnchor({0.5f, y}).SetPivot({0.5f, y}).SetSizeDelta(kSize);
  rect.SetAnchoredPosition({0.0f, top ? -kEdge : kEdge});
  ButtonFX::AddTo(strip);

  ui::Text& label = LocalisedWidgets::CreateTranslatedText(
      rect, "Label", "ADS_HOUSE_LABEL", "From Jellyslide", Theme::kCaption, Theme::kGold);
  label.raycastTarget = false;
  RectTransform& labelRect = Widgets::RectOf(label.gameObject());
  labelRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}).SetPivot({0.5f, 1.0f});
  labelRect.offsetMin = {28.0f, -32.0f};
  // The 96 units kept free on the right hold the arrow: its 24 unit margin, its width of 56 and a
  // gap of 16.
  labelRect.offsetMax = {-96.0f, -6.0f};

  ui::Text& message =
      LocalisedWidgets::CreateTranslatedText(rect, "Message", "", "", Theme::kBody, Theme::kWhite);
  message.weight = ui::FontWeight::Bold;
  message.bestFit = true;
  message.bestFitMinSize = 14.0f;
  message.raycastTarget = false;
  RectTransform& messageRect = Widgets::RectOf(message.gameObject());
  messageRect.offsetMin = {28.0f, 8.0f};
  messageRect.offsetMax = {-96.0f, -32.0f};

  ui::Image& arrow = Widgets::CreateImage(rect, "Go", "icon_play", Theme::kWhite);
  arrow.raycastTarget = false;
  arrow.preserveAspect = true;
  Widgets::RectOf(arrow.gameObject())
      .SetAnchor({1.0f, 0.5f})
      .SetPivot({1.0f, 0.5f})
      .SetSizeDelta({56.0f, 56.0f})
      .SetAnchoredPosition({-24.0f, 0.0f});

  HouseBannerStrip& self = canvas.gameObject().AddComponent<HouseBannerStrip>();
  self.canvas_ = &canvas.gameObject();
  // Kept so that Present can swap the translation key and have the text looked up again.
  self.message_ = message.gameObject().GetComponent<TranslatedText>();
  strip.AddListener([&self](const std::string&) { self.Tap(); });
  canvas.gameObject().SetActive(false);
  return self;
}

void HouseBannerStrip::Present(const void* presenter, std::string_view messageKey,
                               std::function<void()> tapped) {
  presenter_ = presenter;
  messageKey_ = std::string(messageKey);
  tapped_ = std::move(tapped);
  if (message_ != nullptr) {
    message_->param = messageKey_;
    message_->UpdateText();
  }
}

void HouseBannerStrip::Release(const void* presenter) {
  // A view that has been replaced must not clear its successor: if B presents and A is destroyed
  // afterwards, the presenter is B and A's call does nothing. The pointer is just compared, never
  // followed.
  if (presenter_ == presenter) {
    presenter_ = nullptr;
    tapped_ = nullptr;
    SetShown(false);
  }
}

void HouseBannerStrip::SetShown(bool shown) {
  canvas_->SetActive(shown);
}

bool HouseBannerStrip::shown() const {
  return canvas_->activeSelf();
}

void HouseBannerStrip::Tap() {
  // A hidden strip ignores taps that come from code as well as from the button.
  if (!shown() || !tapped_) {
    return;
  }
  // The handler may present the strip again: it runs from a copy.
  const std::function<void()> tapped = tapped_;
  tapped();
}

}  // namespace jelly
