/*
 * Builds one screen that shows the interface's widgets side by side in their various states. Build
 * makes a camera and a canvas under the given root, then a title and a stack of three sections for
 * buttons, texts, and pictures with fields. The helpers above it create one framed section or one
 * sample each and return it, so Build can adjust the result. Nothing is wired to an action: the
 * states are set once, by hand.
 */
#include "ui/UiGallery.h"

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "ui/Theme.h"

namespace jelly {

namespace {

using ui::Widgets;

// A panel of the gallery: a rounded frame whose content flows and which fits its height.
ui::RectTransform& Section(ui::RectTransform& parent, const std::string& name,
                           const std::string& caption) {
  ui::Image& frame = Widgets::CreateImage(parent, name, "frame_panel", Theme::kPanel);
  frame.shadow = true;
  ui::RectTransform& rect = Widgets::RectOf(frame.gameObject());
  rect.SetAnchor({0.5f, 1.0f});
  // The width asks for far more than the 1600-unit reference canvas has, and the height of 100 is
  // only a start, since fitHeight sizes the frame to its content.
  rect.SetSizeDelta({10000.0f, 100.0f});
  ui::FlowLayout& flow = frame.gameObject().AddComponent<ui::FlowLayout>();
  flow.padding = {18.0f, 12.0f, 18.0f, 16.0f};
  flow.spacing = {12.0f, 10.0f};
  flow.align = ui::FlowLayout::Align::Left;
  flow.fitHeight = true;
  ui::Text& title = Widgets::CreateText(rect, "Caption", caption, Theme::kCaption, Theme::kInkSoft);
  title.weight = ui::FontWeight::Bold;
  title.horizontal = ui::HorizontalAlign::Left;
  // At 10000 units the caption leaves no room beside it, so the samples begin on the line below.
  Widgets::RectOf(title.gameObject()).SetAnchor({0.0f, 1.0f}).SetSizeDelta({10000.0f, 24.0f});
  return rect;
}

// A labelled button of 176 by 88 units, returned so that the caller can put it in the state it is
// to show.
ui::Button& Pill(ui::RectTransform& parent, const std::string& name, const std::string& label,
                 glm::vec4 color) {
  ui::Button& button = Widgets::CreateButton(parent, name, "frame_pill", color, label);
  // The cast is unchecked: it relies on CreateButton giving the button a ui::Image as its target
  // graphic.
  static_cast<ui::Image*>(button.targetGraphic)->shadow = true;
  Widgets::RectOf(button.gameObject()).SetSizeDelta({176.0f, Theme::kMinTarget});
  return button;
}

// A round button with a picture in place of a label; the icon's name serves both as the object's
// name and as the glyph's sprite.
ui::Button& IconButton(ui::RectTransform& parent, const std::string& icon, glm::vec4 color) {
  ui::Button& button = Widgets::CreateButton(parent, icon, "frame_circle", color);
  static_cast<ui::Image*>(button.targetGraphic)->shadow = true;
  ui::RectTransform& rect = Widgets::RectOf(button.gameObject());
  rect.SetSizeDelta(glm::vec2(Theme::kMinTarget));
  ui::Image& glyph = Widgets::CreateImage(rect, "Icon", icon, Theme::kWhite);
  // The glyph lies over the button, so it is left out of pointer hits and the button's own graphic
  // receives them.
  glyph.raycastTarget = false;
  glyph.preserveAspect = true;
  ui::RectTransform& glyphRect = Widgets::RectOf(glyph.gameObject());
  // An inset of 20 on each side of the 88-unit button leaves the glyph a square of 48.
  glyphRect.offsetMin = glm::vec2(20.0f);
  glyphRect.offsetMax = glm::vec2(-20.0f);
  return button;
}

// A left-aligned text in a box of fixed size; wrapping and best fit show only against such a
// limit, so each caller picks a box to suit its text.
ui::Text& Sample(ui::RectTransform& parent, const std::string& name, const std::string& text,
                 glm::vec2 box) {
  ui::Text& t = Widgets::CreateText(parent, name, text, Theme::kBody, Theme::kInk);
  t.horizontal = ui::HorizontalAlign::Left;
  Widgets::RectOf(t.gameObject()).SetAnchor({0.0f, 1.0f}).SetSizeDelta(box);
  return t;
}

}  // namespace

// The camera and the canvas both hang under root, so the whole gallery is one subtree. The order
// of the calls below is the order in which elements join their layouts.
void UiGallery::Build(GameObject& root) {
  World& world = root.world();
  GameObject& cameraObject = world.CreateObject("Main Camera", &root.transform());
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Camera>().SetBackgroundColor({0.56f, 0.76f, 0.86f, 1.0f});

  ui::Canvas& canvas = Widgets::CreateCanvas(world, "GalleryCanvas");
  // A developer screen holding everything at once: a little smaller than the game's screens.
  canvas.referenceResolution = {1600.0f, 900.0f};
  canvas.transform().SetParent(&root.transform());
  ui::RectTransform& canvasRect = Widgets::RectOf(canvas.gameObject());

  ui::RectTransform& safe = Widgets::CreateElement(canvasRect, "Safe");
  // With a margin of 0.04 the anchors run from 0.04 to 0.96, leaving 92% of the width and height
  // for the content.
  safe.SetAnchors(glm::vec2(Theme::kSafeMargin), glm::vec2(1.0f - Theme::kSafeMargin));

  ui::Text& title =
      Widgets::CreateText(safe, "Title", "Interface gallery", Theme::kHeading, Theme::kInk);
  title.weight = ui::FontWeight::Bold;
  title.horizontal = ui::HorizontalAlign::Left;
  ui::RectTransform& titleRect = Widgets::RectOf(title.gameObject());
  titleRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  // Both anchors lie on the top edge, so the offsets alone make the title a band 52 units high
  // across the full width.
  titleRect.offsetMin = {0.0f, -52.0f};
  titleRect.offsetMax = {0.0f, 0.0f};

  ui::RectTransform& content = Widgets::CreateElement(safe, "Content");
  content.Fill();
  // Stopping 60 units below the top clears the title's 52 and leaves a gap of 8.
  content.offsetMax = {0.0f, -60.0f};
  ui::FlowLayout& stack = content.gameObject().AddComponent<ui::FlowLayout>();
  stack.stretchWidth = true;
  stack.spacing = glm::vec2(14.0f);

  ui::RectTransform& buttons = Section(content, "Buttons",
                                       "BUTTONS: normal, hover, pressed, "
                                       "disabled, focused");
  Pill(buttons, "Normal", "Play", Theme::kPrimary);
  // Hover and press are set by calling the button's own methods, with no pointer involved; no
  // release follows the press, so the sample keeps its pressed look.
  Pill(buttons, "Hover", "Hover", Theme::kPrimary).SetHovered(true);
  Pill(buttons, "Pressed", "Pressed", Theme::kPrimary).OnPointerDown();
  Pill(buttons, "Disabled", "Disabled", Theme::kPrimary).interactable = false;
  // Focus is held by the interface's event system and not by the button, so it is given there,
  // once the button exists.
  ui::UiSystem::Of(world).events().SetFocus(
      &Pill(buttons, "Focused", "Focused", Theme::kSecondary));
  for (const char* icon :
       {"icon_play", "icon_pause", "icon_restart", "icon_home", "icon_list", "icon_sound_on",
        "icon_music_on", "icon_language", "icon_hint", "icon_lock"}) {
    IconButton(buttons, icon, Theme::kSecondary);
  }

  ui::RectTransform& texts = Section(content, "Texts",
                                     "TEXT: wrapping, best fit, tabular "
                                     "digits, fallback glyphs");
  // The accents, the Catalan middle dot and the inverted Spanish marks check that the font covers
  // the languages offered below.
  Sample(texts, "Wrapping",
         "Català: à é è í ï ò ó ú ü ç, col·lecció. Español: ñ, ¿jugamos otra vez? ¡Claro!",
         {360.0f, 96.0f});
  ui::Text& fit =
      Sample(texts, "BestFit", "Best fit: a long line that shrinks until it fits its box",
             {250.0f, 84.0f});
  // The text starts from the body size of 22 and may shrink to 12 to stay within its 250 by 84
  // box.
  fit.bestFit = true;
  fit.bestFitMinSize = 12.0f;
  ui::Text& digits = Sample(texts, "Digits", "Moves 0118\nTime 12:50", {150.0f, 84.0f});
  // Tabular digits share one width, so numbers keep their place as their digits change; the two
  // lines make that easy to see.
  digits.tabularDigits = true;
  digits.weight = ui::FontWeight::Bold;
  // An arrow, a star, an infinity sign and a Cyrillic letter, to show characters that a Latin font
  // may lack.
  Sample(texts, "Fallback", "Fallback: → ★ ∞ Ж", {280.0f, 84.0f});

  ui::RectTransform& pictures = Section(content, "Pictures",
                                        "PICTURES AND FIELDS: bars, flags, stars, text fields, a "
                                        "drop-down, a scroll area");
  for (float fill : {0.3f, 0.75f}) {
    ui::Image& track = Widgets::CreateImage(pictures, "Bar", "frame_bar", Theme::kInkSoft);
    // Only this image's copy of the colour is made faint; the theme's constant is unchanged, and
    // the gold fill stands out against the track.
    track.color.w = 0.25f;
    ui::RectTransform& trackRect = Widgets::RectOf(track.gameObject());
    trackRect.SetAnchor({0.0f, 1.0f}).SetSizeDelta({220.0f, 28.0f});
    ui::Image& bar = Widgets::CreateImage(trackRect, "Fill", "frame_bar", Theme::kGold);
    // The fill is a child of the track and is cut by its amount, so the two bars show 30% and 75%.
    bar.fillAmount = fill;
  }
  for (const char* flag : {"flag_ENG", "flag_CAT", "flag_ESP"}) {
    ui::Button& button = Widgets::CreateButton(pictures, flag, flag, Theme::kWhite);
    Widgets::RectOf(button.gameObject()).SetSizeDelta({132.0f, Theme::kMinTarget});
  }
  // Two full stars and an outline, as a level with two of its three stars would look.
  for (const char* star : {"icon_star", "icon_star", "icon_star_outline"}) {
    ui::Image& image = Widgets::CreateImage(pictures, star, star, Theme::kGold);
    Widgets::RectOf(image.gameObject()).SetSizeDelta({56.0f, 56.0f});
  }
  // Multiplying by ones keeps the soft ink's colour, and its alpha of 1 becomes 0.14, a pale tint
  // for the fields.
  const glm::vec4 field = Theme::kInkSoft * glm::vec4(1.0f, 1.0f, 1.0f, 0.14f);
  // Left without text to show the placeholder, beside a second field that shows typed text.
  ui::InputField& empty = Widgets::CreateInputField(pictures, "Name", "frame_pill", field,
                                                    "Level name", Theme::kInk, Theme::kBody);
  Widgets::RectOf(empty.gameObject()).SetSizeDelta({300.0f, Theme::kMinTarget});
  ui::InputField& typed = Widgets::CreateInputField(pictures, "Typed", "frame_pill", field,
                                                    "Level name", Theme::kInk, Theme::kBody);
  // The limit is in place before the text is set; the 13 characters of the sample fit within 24.
  typed.characterLimit = 24;
  typed.SetText("Cova de gel ñ");
  Widgets::RectOf(typed.gameObject()).SetSizeDelta({300.0f, Theme::kMinTarget});
  ui::Dropdown& languages =
      Widgets::CreateDropdown(pictures, "Language", "frame_pill", field,
                              {"English", "Català", "Español"}, Theme::kInk, Theme::kBody);
  // The open list gets the opaque panel colour, as the field's 14% tint would let whatever lies
  // beneath show through.
  languages.listColor = Theme::kPanel;
  Widgets::RectOf(languages.gameObject()).SetSizeDelta({260.0f, Theme::kMinTarget});

  ui::ScrollArea& list = Widgets::CreateScrollArea(pictures, "Levels");
  Widgets::RectOf(list.gameObject()).SetSizeDelta({340.0f, 150.0f});
  // Relies on CreateScrollArea having put a FlowLayout on the content; the pointer is used without
  // a check.
  list.content->gameObject().GetComponent<ui::FlowLayout>()->spacing = glm::vec2(8.0f);
  // Twelve rows of 56 with gaps of 8 need 12 * 56 + 11 * 8 = 760 units, far more than the 150 of
  // the area, so there is something to scroll.
  for (int level = 1; level <= 12; ++level) {
    ui::Button& row =
        Widgets::CreateButton(*list.content, "Level" + std::to_string(level), "frame_pill",
                              Theme::kSecondary, "Level " + std::to_string(level));
    Widgets::RectOf(row.gameObject()).SetSizeDelta({300.0f, 56.0f});
  }
}

}  // namespace jelly
