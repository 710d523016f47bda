/*
 * Builds the energy widgets from images, texts and buttons, then attaches the components that keep
 * them current, handing over pointers to the widgets they drive. BuildEnergyDisplay makes the
 * pill, has BuildBar and BuildRecovery add the bar and the hidden panel, and ties the plus button
 * to that panel. BuildLevelCompleteEnergy starts with the same display and adds a small picture
 * and countdown under the next button.
 */
#include "ui/EnergyScreens.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Widgets.h"
#include "ui/ButtonFX.h"
#include "ui/CheckEnegyFull.h"
#include "ui/EnergyBarAnim.h"
#include "ui/EnergyRecoveryMenu.h"
#include "ui/EnergyTimerUI.h"
#include "ui/HideImage.h"
#include "ui/LocalisedWidgets.h"
#include "ui/NumberEnergyText.h"
#include "ui/Theme.h"
#include "ui/TimerText.h"

namespace jelly {

namespace {

using ui::RectTransform;
using ui::Widgets;

constexpr glm::vec4 kEnergyBlue{0.16f, 0.55f, 0.85f, 1.0f};
constexpr glm::vec4 kStripe{1.0f, 1.0f, 1.0f, 0.28f};
constexpr glm::vec4 kBackdrop{0.05f, 0.06f, 0.12f, 0.5f};
constexpr float kRecoverFace = 56.0f;
constexpr float kRecoverTarget = Theme::kMinTarget;

// The text starts empty because callers hand it to a component that fills it in. Tabular digits
// keep a running countdown from shifting sideways as its figures change, and wrapping is off so it
// stays on one line.
ui::Text& SmallText(RectTransform& parent, const char* name, float size) {
  ui::Text& text = Widgets::CreateText(parent, name, "", size, Theme::kInk);
  text.weight = ui::FontWeight::Bold;
  text.tabularDigits = true;
  text.wrap = false;
  return text;
}

// The bar, filled to the share held, with stripes running through it.
void BuildBar(RectTransform& parent) {
  ui::Image& track = Widgets::CreateImage(parent, "EnergyBar", "frame_bar", Theme::kInkSoft);
  track.color.w = 0.25f;
  RectTransform& trackRect = Widgets::RectOf(track.gameObject());
  trackRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f}).SetPivot({0.5f, 0.0f});
  // The track is 14 high and keeps 70 clear at both ends: on the left for the icon, which ends at
  // 60, and on the right for the recovery circle, which reaches 66 in from the edge. In the
  // 300-wide pill that leaves 160.
  trackRect.offsetMin = {70.0f, 12.0f};
  trackRect.offsetMax = {-70.0f, 26.0f};
  ui::Image& fill = Widgets::CreateImage(trackRect, "Fill", "frame_bar", kEnergyBlue);
  // The stripes travel from -10 to 230, beyond the 160 the track is wide, so they have to be
  // clipped to the fill.
  fill.gameObject().AddComponent<ui::RectMask>();
  RectTransform& fillRect = Widgets::RectOf(fill.gameObject());
  EnergyBarAnim& anim = track.gameObject().AddComponent<EnergyBarAnim>();
  anim.bar = &fill;
  // The stripes start at -10, 110 and 230. EnergyBarAnim::Start takes the first and third as the
  // ends of the path and destroys the third, leaving two stripes 120 apart on a path of 240, so
  // the gap stays the same when one wraps. Changing the count or the step breaks that.
  for (int i = 0; i < 3; ++i) {
    ui::Image& stripe = Widgets::CreateImage(fillRect, "Stripe", "", kStripe);
    RectTransform& rect = Widgets::RectOf(stripe.gameObject());
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f}).SetSizeDelta({8.0f, 0.0f});
    rect.SetAnchoredPosition({-10.0f + 120.0f * static_cast<float>(i), 0.0f});
    anim.childs.push_back(&rect);
  }
  // One glow for each stripe that remains after Start. No position is set here because Update
  // copies the stripe's position to it.
  for (int i = 0; i < 2; ++i) {
    ui::Image& glow = Widgets::CreateImage(fillRect, "Glow", "", kStripe);
    RectTransform& rect = Widgets::RectOf(glow.gameObject());
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f}).SetSizeDelta({3.0f, 0.0f});
    anim.backChild.push_back(&rect);
  }
}

// The recovery panel: when the next unit comes, until videos can refill it.
// Over a dim backdrop that takes the touches, so nothing behind it is pressed while it shows.
EnergyRecoveryMenu& BuildRecovery(RectTransform& screen) {
  ui::Image& dim = Widgets::CreateImage(screen, "EnergyRecovery", "", kBackdrop);
  Widgets::RectOf(dim.gameObject()).Fill();
  // The panel is a child of the backdrop, so switching the backdrop's object off hides both.
  ui::Image& panel = Widgets::CreateImage(Widgets::RectOf(dim.gameObject()), "Panel", "frame_panel",
                                          Theme::kPanel);
  panel.shadow = true;
  RectTransform& rect = Widgets::RectOf(panel.gameObject());
  rect.SetAnchor({0.5f, 0.5f}).SetSizeDelta({560.0f, 330.0f});
  // Places one translated line across the panel, 28 in from each side. Top and bottom are measured
  // from the panel's top edge and so are negative: the title, from -18 to -72, is 54 high. A new
  // line needs a band that the others leave free.
  const auto line = [&rect](const char* name, const char* key, const char* authored, float size,
                            float top, float bottom) -> ui::Text& {
    ui::Text& text =
        LocalisedWidgets::CreateTranslatedText(rect, name, key, authored, size, Theme::kInk);
    RectTransform& r = Widgets::RectOf(text.gameObject());
    r.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r.offsetMin = {28.0f, bottom};
    r.offsetMax = {-28.0f, top};
    // Translations differ in length, so the text may shrink to 14 to fit its band.
    text.bestFit = true;
    text.bestFitMinSize = 14.0f;
    return text;
  };
  line("Title", "ENERGY_REFILL_TITLE", "Recharge energy", Theme::kHeading, -18.0f, -72.0f).weight =
      ui::FontWeight::Bold;
  line("Next", "ENERGY_NEXT", "Next energy in", Theme::kBody, -80.0f, -112.0f);
  ui::Text& countdown = SmallText(rect, "Countdown", Theme::kHeading);
  RectTransform& countdownRect = Widgets::RectOf(countdown.gameObject());
  countdownRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  // The countdown fills the band from -112 to -160, between the "Next" line above and the "Wait"
  // line below.
  countdownRect.offsetMin = {28.0f, -160.0f};
  countdownRect.offsetMax = {-28.0f, -112.0f};
  countdown.gameObject().AddComponent<TimerText>().text = &countdown;
  line("Wait", "ENERGY_REFILL_WAIT", "You get 1 energy back every 10 minutes.", Theme::kCaption,
       -166.0f, -200.0f)
      .color = Theme::kInkSoft;
  ui::Button& close = Widgets::CreateButton(rect, "Close", "frame_pill", Theme::kPrimary);
  // The cast is unchecked, so it relies on CreateButton making an Image the target graphic.
  static_cast<ui::Image*>(close.targetGraphic)->shadow = true;
  Widgets::RectOf(close.gameObject())
      .SetAnchor({0.5f, 0.0f})
      .SetPivot({0.5f, 0.0f})
      .SetSizeDelta({220.0f, Theme::kMinTarget})
      .SetAnchoredPosition({0.0f, 24.0f});
  ui::Text& label = LocalisedWidgets::CreateTranslatedText(Widgets::RectOf(close.gameObject()),
                                                           "Text", "ENERGY_CLOSE", "Close",
                                                           Theme::kButton, Theme::kWhite);
  label.weight = ui::FontWeight::Bold;
  ButtonFX::AddTo(close);
  EnergyRecoveryMenu& menu = dim.gameObject().AddComponent<EnergyRecoveryMenu>();
  // The listener keeps a reference to the menu, which sits on the backdrop above this button, so
  // the menu must stay there as long as the button can be pressed.
  close.AddListener([&menu](const std::string&) { menu.CloseCanvas(); });
  // The panel starts hidden; OpenCanvas switches this same object on.
  dim.gameObject().SetActive(false);
  return menu;
}

}  // namespace

GameObject& EnergyScreens::BuildEnergyDisplay(RectTransform& parent, RectTransform& screen) {
  ui::Image& pill = Widgets::CreateImage(parent, "EnergyDisplay", "frame_pill", Theme::kPanel);
  pill.shadow = true;
  RectTransform& rect = Widgets::RectOf(pill.gameObject());
  rect.SetAnchor({0.0f, 1.0f}).SetPivot({0.0f, 1.0f}).SetSizeDelta({300.0f, 76.0f});
  ui::Image& drop = Widgets::CreateImage(rect, "Icon", "icon_energy", kEnergyBlue);
  drop.preserveAspect = true;
  Widgets::RectOf(drop.gameObject())
      .SetAnchor({0.0f, 0.5f})
      .SetPivot({0.0f, 0.5f})
      .SetSizeDelta({44.0f, 44.0f})
      .SetAnchoredPosition({16.0f, 0.0f});
  ui::Text& count = SmallText(rect, "Count", Theme::kButton);
  count.horizontal = ui::HorizontalAlign::Left;
  RectTransform& countRect = Widgets::RectOf(count.gameObject());
  // Starting at 0.42 of the pill's 76 puts the lower edge at about 32, clear of the bar, whose top
  // is at 26. The timer below uses the same band.
  countRect.SetAnchors({0.0f, 0.42f}, {0.0f, 1.0f}).SetPivot({0.0f, 0.5f});
  countRect.offsetMin = {70.0f, 0.0f};
  countRect.offsetMax = {140.0f, -4.0f};
  count.gameObject().AddComponent<NumberEnergyText>().text = &count;
  ui::Text& timer = SmallText(rect, "Timer", Theme::kCaption);
  timer.color = Theme::kInkSoft;
  timer.horizontal = ui::HorizontalAlign::Right;
  RectTransform& timerRect = Widgets::RectOf(timer.gameObject());
  timerRect.SetAnchors({0.0f, 0.42f}, {1.0f, 1.0f});
  // The box runs from 130 to 230 in the 300-wide pill, ending before the recovery circle; right
  // alignment keeps its text away from the count.
  timerRect.offsetMin = {130.0f, 0.0f};
  timerRect.offsetMax = {-70.0f, -4.0f};
  timer.gameObject().AddComponent<EnergyTimerUI>().timerTextComponent = &timer;
  BuildBar(rect);

  // Built before the plus button, whose listener needs the reference. Its parent is the screen,
  // not the pill, so hiding or destroying the returned object leaves the panel as it is.
  EnergyRecoveryMenu& recovery = BuildRecovery(screen);
  // The circle fits the pill; the button around it is a full finger wide, reaching past it.
  ui::Button& plus = Widgets::CreateButton(rect, "Recover", "", glm::vec4(0.0f));
  RectTransform& plusRect = Widgets::RectOf(plus.gameObject());
  plusRect.SetAnchor({1.0f, 0.5f}).SetPivot({0.5f, 0.5f}).SetSizeDelta(glm::vec2(kRecoverTarget));
  // The centre lies 38 in from the right edge, so the 56-wide circle spans 10 to 66. With a
  // centred pivot, a change to the touch size grows evenly around the circle without moving it.
  plusRect.SetAnchoredPosition({-10.0f - kRecoverFace * 0.5f, 0.0f});
  ui::Image& face = Widgets::CreateImage(plusRect, "Face", "frame_circle", kEnergyBlue);
  // The face and its glyph take no touches, leaving them to the larger button underneath.
  face.raycastTarget = false;
  RectTransform& faceRect = Widgets::RectOf(face.gameObject());
  faceRect.SetAnchor({0.5f, 0.5f}).SetSizeDelta(glm::vec2(kRecoverFace));
  // The button's own image is fully transparent, so its target graphic has to be the face for
  // state changes to be seen.
  plus.targetGraphic = &face;
  ui::Image& glyph = Widgets::CreateImage(faceRect, "Icon", "icon_plus", Theme::kWhite);
  glyph.raycastTarget = false;
  glyph.preserveAspect = true;
  Widgets::RectOf(glyph.gameObject()).offsetMin = glm::vec2(14.0f);
  Widgets::RectOf(glyph.gameObject()).offsetMax = glm::vec2(-14.0f);
  ButtonFX::AddTo(plus);
  plus.AddListener([&recovery](const std::string&) { recovery.OpenCanvas(); });
  // Disables the plus button at full energy, when there is nothing to recover.
  pill.gameObject().AddComponent<CheckEnegyFull>().button = &plus;
  return pill.gameObject();
}

void EnergyScreens::BuildLevelCompleteEnergy(RectTransform& safe, RectTransform& screen,
                                             ui::Button& next, ui::Button& repeat) {
  BuildEnergyDisplay(safe, screen);
  // The pictures of the two buttons that would start a level, and a countdown under them.
  RectTransform& nextRect = Widgets::RectOf(next.gameObject());
  ui::Image& picture = Widgets::CreateImage(nextRect, "EnergyEmpty", "icon_energy", kEnergyBlue);
  picture.raycastTarget = false;
  picture.preserveAspect = true;
  RectTransform& pictureRect = Widgets::RectOf(picture.gameObject());
  // Hangs the picture below the next button: its top edge is 6 under the button's bottom and its
  // middle 40 left of centre, which leaves room for the countdown on its right.
  pictureRect.SetAnchor({0.5f, 0.0f}).SetPivot({0.5f, 1.0f}).SetSizeDelta({24.0f, 24.0f});
  pictureRect.SetAnchoredPosition({-40.0f, -6.0f});
  // A child of the picture, so the countdown moves with it and disappears if the picture's object
  // is switched off.
  ui::Text& label = SmallText(pictureRect, "Timer", Theme::kCaption);
  RectTransform& labelRect = Widgets::RectOf(label.gameObject());
  labelRect.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f})
      .SetPivot({0.0f, 0.5f})
      .SetSizeDelta({90.0f, 0.0f});
  TimerText& timer = label.gameObject().AddComponent<TimerText>();
  timer.text = &label;
  HideImage& hide = picture.gameObject().AddComponent<HideImage>();
  hide.picture = &picture;
  hide.timerLabel = &label;
  hide.timer = &timer;
  // Takes the image on a button's first child, so both buttons must already have their icon as
  // that child before this function is called; the next button has by now gained the "EnergyEmpty"
  // picture as well. The result is null if the first child has no image.
  const auto icon = [](ui::Button& button) {
    return button.gameObject().transform().children()[0]->gameObject().GetComponent<ui::Image>();
  };
  hide.nextLevelButton = icon(next);
  hide.resetButton = icon(repeat);
}

}  // namespace jelly
