/*
 * Builds a level's interface in code: the display with its pause menu, an optional intro and the
 * level-complete screen, each on its own canvas under one root. Build makes them in that order,
 * but the canvas orders decide which covers which. Components are wired with plain pointers and
 * references to other parts of the same tree, so those parts have to live as long as their users.
 * Pause, help, skip and star taps get their listeners here, while the other option buttons and the
 * three result buttons are handed back in Built. The LevelManager, if given, receives the two
 * finished canvases last.
 */
#include "ui/LevelScreens.h"

#include <string>

#include "challenges/LevelChallenges.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "ui/ButtonFX.h"
#include "ui/EnergyScreens.h"
#include "ui/InGamePauseLogros.h"
#include "ui/IngameInfo.h"
#include "ui/LevelComplete.h"
#include "ui/LocalisedWidgets.h"
#include "ui/PopUpStartsInfo.h"
#include "ui/ShowButtons.h"
#include "ui/SlideHandMovement.h"
#include "ui/StageCursorMarker.h"
#include "ui/StarReward.h"
#include "ui/StarsEnabled.h"
#include "ui/StartPanel.h"
#include "ui/Theme.h"
#include "ui/TotalStarsText.h"
#include "ui/TurnButton.h"
#include "ui/UiClips.h"
#include "ui/ViewCurtain.h"

namespace jelly {

namespace {

using ui::RectTransform;
using ui::Widgets;

// The intro goes under the display, so its pause button and menu work while it shows.
constexpr int kIntroOrder = 5;
constexpr int kHudOrder = 10;
// Above the display's order of 10, so the dim layer of the result screen also covers the pause
// button and menu.
constexpr int kWinOrder = 30;
constexpr float kRound = 96.0f;
// Both button rows take their height from this. In the options menu six buttons and five gaps of
// 16 need 6 * 88 + 80 = 608 of the 640 available, so a larger button soon wraps the row.
constexpr float kMenuButton = 88.0f;
// The curtain and the dimmed screens: the slate of the text, a little deeper.
constexpr glm::vec4 kCurtain{0.13f, 0.16f, 0.22f, 1.0f};
constexpr glm::vec4 kDim{0.08f, 0.1f, 0.15f, 0.55f};

// Anchors are fractions of the parent, so the margin grows with the screen, separately in width
// and height. Parts that must reach the screen's edges, such as dim layers, hang on the screen
// itself instead.
RectTransform& Safe(RectTransform& screen) {
  RectTransform& safe = Widgets::CreateElement(screen, "Safe");
  safe.SetAnchors(glm::vec2(Theme::kSafeMargin), glm::vec2(1.0f - Theme::kSafeMargin));
  return safe;
}

ui::Canvas& NewCanvas(GameObject& root, const char* name, int order) {
  ui::Canvas& canvas = Widgets::CreateCanvas(root.world(), name, order);
  // CreateCanvas is given just the world, so the canvas has to be hung under root here to become
  // part of the level's tree.
  canvas.transform().SetParent(&root.transform());
  return canvas;
}

// A round button with an icon, its shadow and its effects.
ui::Button& RoundButton(RectTransform& parent, const std::string& name, const std::string& icon,
                        glm::vec4 face, glm::vec4 ink, float size) {
  ui::Button& button = Widgets::CreateButton(parent, name, "frame_circle", face);
  // The cast is unchecked and holds as long as CreateButton makes an Image the target graphic.
  static_cast<ui::Image*>(button.targetGraphic)->shadow = true;
  Widgets::RectOf(button.gameObject()).SetSizeDelta(glm::vec2(size));
  ui::Image& glyph = Widgets::CreateImage(Widgets::RectOf(button.gameObject()), "Icon", icon, ink);
  // Touches on the icon have to fall through to the button's face beneath it.
  glyph.raycastTarget = false;
  glyph.preserveAspect = true;
  RectTransform& glyphRect = Widgets::RectOf(glyph.gameObject());
  // An inset of 24 percent on each side leaves 52 percent for the icon: a button of 88 gets one of
  // about 46.
  glyphRect.offsetMin = glm::vec2(size * 0.24f);
  glyphRect.offsetMax = glm::vec2(-size * 0.24f);
  ButtonFX::AddTo(button);
  return button;
}

// A pill button whose label is looked up by key. Translations differ in length, so the label stays
// on one line and shrinks from the button size down to 14 as needed; a pill 220 wide leaves it 220
// - 48 = 172.
ui::Button& Pill(RectTransform& parent, const std::string& name, const std::string& key,
                 const std::string& authored, glm::vec4 face, glm::vec4 ink, glm::vec2 size) {
  ui::Button& button = Widgets::CreateButton(parent, name, "frame_pill", face);
  static_cast<ui::Image*>(button.targetGraphic)->shadow = true;
  RectTransform& rect = Widgets::RectOf(button.gameObject());
  rect.SetSizeDelta(size);
  ui::Text& label =
      LocalisedWidgets::CreateTranslatedText(rect, "Text", key, authored, Theme::kButton, ink);
  label.weight = ui::FontWeight::Bold;
  label.bestFit = true;
  label.bestFitMinSize = 14.0f;
  label.wrap = false;
  RectTransform& labelRect = Widgets::RectOf(label.gameObject());
  labelRect.offsetMin = {24.0f, 6.0f};
  labelRect.offsetMax = {-24.0f, -6.0f};
  ButtonFX::AddTo(button);
  return button;
}

// The text is shown as given, without a translation key, so this suits figures and texts that
// components fill in while running. Fixed words go through LocalisedWidgets.
ui::Text& Label(RectTransform& parent, const std::string& name, const std::string& text, float size,
                glm::vec4 color, ui::FontWeight weight = ui::FontWeight::Medium) {
  ui::Text& label = Widgets::CreateText(parent, name, text, size, color);
  label.weight = weight;
  return label;
}

// Prepares a panel for the appear and disappear clips but starts neither. InGamePauseLogros
// depends on the second one: the end of that clip is what deactivates its panel.
ui::Animator& PanelAnimator(GameObject& panel) {
  panel.AddComponent<ui::AlphaGroup>();
  ui::Animator& animator = panel.AddComponent<ui::Animator>();
  animator.AddClip(UiClips::PanelAppear());
  animator.AddClip(UiClips::PanelDisappear());
  return animator;
}

// Time and moves in a pill at the top left; both count on tabular figures.
void BuildInfo(RectTransform& safe) {
  ui::Image& pill = Widgets::CreateImage(safe, "IngameInfo", "frame_pill", Theme::kPanel);
  pill.shadow = true;
  RectTransform& rect = Widgets::RectOf(pill.gameObject());
  // Wide enough for the longest word for moves at its own size.
  rect.SetAnchor({0.0f, 1.0f}).SetPivot({0.0f, 1.0f}).SetSizeDelta({380.0f, 64.0f});
  // The columns are fractions of the pill's width of 380: the word ends at 152, the count takes
  // about 160 to 213, the clock is anchored at 228 and the time begins at about 251. Widening one
  // means moving the next.
  ui::Text& word = LocalisedWidgets::CreateTranslatedText(rect, "MovesLabel", "INGAME_MOVES",
                                                          "Moves", Theme::kBody, Theme::kInkSoft);
  word.horizontal = ui::HorizontalAlign::Left;
  word.bestFit = true;
  word.wrap = false;
  Widgets::RectOf(word.gameObject()).SetAnchors({0.0f, 0.0f}, {0.40f, 1.0f}).offsetMin = {22.0f,
                                                                                          0.0f};
  ui::Text& moves =
      Label(rect, "Movements", "0", Theme::kButton, Theme::kInk, ui::FontWeight::Bold);
  // Digits of equal width keep the figure from shifting sideways as it changes.
  moves.tabularDigits = true;
  moves.horizontal = ui::HorizontalAlign::Left;
  Widgets::RectOf(moves.gameObject()).SetAnchors({0.42f, 0.0f}, {0.56f, 1.0f});
  ui::Image& clock = Widgets::CreateImage(rect, "Clock", "icon_clock", Theme::kInkSoft);
  clock.preserveAspect = true;
  Widgets::RectOf(clock.gameObject()).SetAnchor({0.60f, 0.5f}).SetSizeDelta({28.0f, 28.0f});
  ui::Text& time = Label(rect, "Timer", "0:00", Theme::kButton, Theme::kInk, ui::FontWeight::Bold);
  time.tabularDigits = true;
  time.horizontal = ui::HorizontalAlign::Left;
  Widgets::RectOf(time.gameObject()).SetAnchors({0.66f, 0.0f}, {1.0f, 1.0f});
  IngameInfo& info = pill.gameObject().AddComponent<IngameInfo>();
  info.timer = &time;
  info.movements = &moves;
}

// The pause panel: the three challenges, each with its star.
InGamePauseLogros& BuildPausePanel(RectTransform& parent) {
  ui::Image& panel = Widgets::CreateImage(parent, "PausePanel", "frame_panel", Theme::kPanel);
  panel.shadow = true;
  RectTransform& rect = Widgets::RectOf(panel.gameObject());
  rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}).SetPivot({0.5f, 1.0f});
  // The panel hangs from the menu's top edge and is 300 high, so the offsets of its title and rows
  // are negative distances down from that edge.
  rect.offsetMin = {0.0f, -300.0f};
  rect.offsetMax = {0.0f, 0.0f};
  ui::Text& title = LocalisedWidgets::CreateTranslatedText(rect, "Title", "PAUSE_TITLE", "Paused",
                                                           Theme::kHeading, Theme::kInk);
  title.weight = ui::FontWeight::Bold;
  RectTransform& titleRect = Widgets::RectOf(title.gameObject());
  titleRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  titleRect.offsetMin = {24.0f, -70.0f};
  titleRect.offsetMax = {-24.0f, -16.0f};
  ui::Animator& animator = PanelAnimator(panel.gameObject());
  InGamePauseLogros& logros = panel.gameObject().AddComponent<InGamePauseLogros>();
  logros.animator = &animator;
  // The index ties row, text and star together, in the order UpdateLogrosText and UpdateStars use.
  // Rows are 60 high with a pitch of 68: the third runs from -216 to -276, leaving 24 above the
  // panel's lower edge at -300. A fourth would need a taller panel and larger arrays.
  for (int i = 0; i < 3; ++i) {
    RectTransform& row = Widgets::CreateElement(rect, "Logro" + std::to_string(i + 1));
    row.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    row.offsetMin = {28.0f, -140.0f - 68.0f * static_cast<float>(i)};
    row.offsetMax = {-28.0f, -80.0f - 68.0f * static_cast<float>(i)};
    ui::Image& star = Widgets::CreateImage(row, "Star", "icon_star_outline", Theme::kGold);
    star.preserveAspect = true;
    Widgets::RectOf(star.gameObject())
        .SetAnchor({0.0f, 0.5f})
        .SetPivot({0.0f, 0.5f})
        .SetSizeDelta({48.0f, 48.0f});
    ui::Text& text = Label(row, "Text", "", Theme::kBody, Theme::kInk);
    text.horizontal = ui::HorizontalAlign::Left;
    text.bestFit = true;
    text.bestFitMinSize = 14.0f;
    RectTransform& textRect = Widgets::RectOf(text.gameObject());
    // The star's width of 48 and a gap of 16.
    textRect.offsetMin = {64.0f, 0.0f};
    logros.LogrosTextUI[i] = &text;
    logros.gemsContainer[i] = &star;
  }
  // The same picture the stars are created with, so a star not held looks alike before and after
  // UpdateStars.
  logros.gemsDesactiveSprite = "icon_star_outline";
  return logros;
}

// The help panel: how to play with keys, mouse and gamepad.
GameObject& BuildHelpPanel(RectTransform& screen) {
  // Over a dimmed screen, so it reads apart from the pause panel of the same colour.
  ui::Image& dim = Widgets::CreateImage(screen, "HelpPanel", "", kDim);
  Widgets::RectOf(dim.gameObject()).Fill();
  ui::Image& panel = Widgets::CreateImage(Widgets::RectOf(dim.gameObject()), "Panel", "frame_panel",
                                          Theme::kPanel);
  panel.shadow = true;
  RectTransform& rect = Widgets::RectOf(panel.gameObject());
  rect.SetAnchor({0.5f, 0.5f}).SetSizeDelta({620.0f, 560.0f});
  ui::Text& title = LocalisedWidgets::CreateTranslatedText(rect, "Title", "HELP_TITLE", "Controls",
                                                           Theme::kHeading, Theme::kInk);
  title.weight = ui::FontWeight::Bold;
  RectTransform& titleRect = Widgets::RectOf(title.gameObject());
  titleRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  titleRect.offsetMin = {24.0f, -76.0f};
  titleRect.offsetMax = {-24.0f, -20.0f};
  ui::Text& body = LocalisedWidgets::CreateTranslatedText(rect, "Body", "HELP_CONTROLS", "",
                                                          Theme::kBody, Theme::kInk);
  body.horizontal = ui::HorizontalAlign::Left;
  body.vertical = ui::VerticalAlign::Top;
  body.bestFit = true;
  body.bestFitMinSize = 14.0f;
  RectTransform& bodyRect = Widgets::RectOf(body.gameObject());
  // Leaves 120 at the bottom for the close button and 88 at the top for the title, so the text has
  // 560 - 208 = 352 in height and shrinks to fit.
  bodyRect.offsetMin = {36.0f, 120.0f};
  bodyRect.offsetMax = {-36.0f, -88.0f};
  ui::Button& close = Pill(rect, "Close", "ENERGY_CLOSE", "Close", Theme::kPrimary, Theme::kWhite,
                           {220.0f, Theme::kMinTarget});
  Widgets::RectOf(close.gameObject())
      .SetAnchor({0.5f, 0.0f})
      .SetPivot({0.5f, 0.0f})
      .SetAnchoredPosition({0.0f, 24.0f});
  // The dim image is the root of the help screen, so switching it off takes the panel along. The
  // listener captures a reference to the game object itself, which stays valid after this function
  // returns for as long as that object lives.
  GameObject& object = dim.gameObject();
  close.AddListener([&object](const std::string&) { object.SetActive(false); });
  object.SetActive(false);
  return object;
}

// The options menu: under the pause button, the pause panel and a row of round buttons.
ShowButtons& BuildOptionsMenu(RectTransform& screen, RectTransform& safe,
                              LevelScreens::Built& built) {
  RectTransform& menu = Widgets::CreateElement(safe, "OptionsMenu");
  menu.SetAnchor({0.5f, 1.0f}).SetPivot({0.5f, 1.0f}).SetSizeDelta({640.0f, 420.0f});
  // The pause button is kMinTarget high at the same top edge, so the menu starts 12 below it.
  menu.SetAnchoredPosition({0.0f, -(Theme::kMinTarget + 12.0f)});
  InGamePauseLogros& pause = BuildPausePanel(menu);
  RectTransform& row = Widgets::CreateElement(menu, "Buttons");
  row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f}).SetPivot({0.5f, 0.0f});
  row.offsetMin = {0.0f, 0.0f};
  // The row is 88 + 12 = 100 high. With the pause panel's 300 that makes 400 of the menu's 420, a
  // gap of 20 between them.
  row.offsetMax = {0.0f, kMenuButton + 12.0f};
  ui::FlowLayout& flow = row.gameObject().AddComponent<ui::FlowLayout>();
  flow.spacing = {16.0f, 12.0f};
  built.optionsMenu = &menu.gameObject();
  // Hung on the screen rather than the menu, so its dim layer spans the whole display and not just
  // the menu's box.
  GameObject& help = BuildHelpPanel(screen);
  struct Entry {
    const char* type;
    const char* icon;
  };
  // The type serves as the object's name and picks the special cases below. Help is handled here;
  // the other five go into optionButtons in this order.
  for (const Entry entry :
       {Entry{"reset", "icon_restart"}, Entry{"list", "icon_list"}, Entry{"home", "icon_home"},
        Entry{"language", "flag_ENG"}, Entry{"help", "icon_hint"}, Entry{"exit", "icon_close"}}) {
    const std::string type = entry.type;
    ui::Button& button =
        RoundButton(row, type, entry.icon, Theme::kPanel, Theme::kInk, kMenuButton);
    if (type == "language") {
      // Counts on the icon being the button's first child; anything placed before it would be
      // taken for the flag. White then leaves the flag its own colours, where the ink passed to
      // RoundButton would tint it.
      ui::Image* flag =
          button.gameObject().transform().children()[0]->gameObject().GetComponent<ui::Image>();
      flag->color = Theme::kWhite;
      built.languageFlag = flag;
    }
    if (type == "help") {
      // Toggles by the panel's own active flag, so it stays right after the close button has
      // hidden the panel.
      button.AddListener([&help](const std::string&) { help.SetActive(!help.activeSelf()); });
    } else {
      built.optionButtons.push_back(&button);
    }
  }
  ShowButtons& show = menu.gameObject().AddComponent<ShowButtons>();
  show.pausePanel = &pause;
  show.subPanels.push_back(&help);
  return show;
}

// Builds the display and returns its canvas object. Both level and stage may be null: the turn
// button then has no camera, and the tutorial hand is left out.
GameObject& BuildHud(GameObject& root, LevelManager* level, const LevelChallenges* stage,
                     LevelScreens::Built& built) {
  ui::Canvas& canvas = NewCanvas(root, LevelScreens::kCanvas, kHudOrder);
  RectTransform& screen = Widgets::RectOf(canvas.gameObject());
  RectTransform& safe = Safe(screen);
  BuildInfo(safe);
  ShowButtons& menu = BuildOptionsMenu(screen, safe, built);
  ui::Button& pause = RoundButton(safe, "OptionsButton", "icon_pause", Theme::kPanel, Theme::kInk,
                                  Theme::kMinTarget);
  Widgets::RectOf(pause.gameObject())
      .SetAnchor({1.0f, 1.0f})
      .SetPivot({1.0f, 1.0f})
      .SetAnchoredPosition({0.0f, 0.0f});
  pause.AddListener([&menu](const std::string&) { menu.OptionsPanelAnimation(); });

  ui::Button& turn =
      RoundButton(safe, "TurnButton", "icon_turn", Theme::kPanel, Theme::kInk, kRound);
  // The camera takes its touches from the stage; the button only shows where they go.
  turn.interactable = false;
  // Has to follow RoundButton, which reads the target graphic to set the shadow. Without the link
  // the button has no face to recolour for its non-interactable state.
  turn.targetGraphic = nullptr;
  Widgets::RectOf(turn.gameObject())
      .SetAnchor({1.0f, 0.0f})
      .SetPivot({1.0f, 0.0f})
      .SetAnchoredPosition({0.0f, 0.0f});
  TurnButton& turnButton = turn.gameObject().AddComponent<TurnButton>();
  turnButton.camera = level != nullptr ? level->GetLevelCamera() : nullptr;
  // RoundButton has already added the effects, so they are fetched here rather than added a second
  // time.
  turnButton.fx = turn.gameObject().GetComponent<ButtonFX>();

  // The gamepad's stage cursor, under every other part of the display.
  ui::Image& cursor = Widgets::CreateImage(screen, "StageCursor", "frame_ring", Theme::kFocus);
  cursor.raycastTarget = false;
  cursor.shadow = true;
  ui::Image& inner = Widgets::CreateImage(Widgets::RectOf(cursor.gameObject()), "Inner",
                                          "frame_ring", Theme::kWhite);
  inner.raycastTarget = false;
  // The white ring sits 6 inside the coloured one, so the cursor shows two rings, which helps it
  // stand out on light and dark ground.
  Widgets::RectOf(inner.gameObject()).offsetMin = glm::vec2(6.0f);
  Widgets::RectOf(inner.gameObject()).offsetMax = glm::vec2(-6.0f);
  // Anchored at the screen's lower left corner, so its anchored position counts from there.
  Widgets::RectOf(cursor.gameObject()).SetAnchor({0.0f, 0.0f});
  cursor.gameObject().AddComponent<StageCursorMarker>();
  // Later children draw over earlier ones, and the cursor was created after the menu. With the
  // hand at index 1, the order from back to front becomes cursor, hand, safe area, help panel.
  cursor.transform().SetSiblingIndex(0);

  if (stage != nullptr && stage->tutorialHand) {
    ui::Image& hand = Widgets::CreateImage(screen, "SlideHand", "frame_circle", Theme::kWhite);
    hand.shadow = true;
    hand.raycastTarget = false;
    hand.color.w = 0.9f;
    RectTransform& rect = Widgets::RectOf(hand.gameObject());
    rect.SetAnchor({0.0f, 0.0f}).SetSizeDelta({64.0f, 64.0f});
    ui::Image& ring = Widgets::CreateImage(rect, "Ring", "frame_ring", Theme::kPrimary);
    ring.raycastTarget = false;
    hand.gameObject().AddComponent<SlideHandMovement>();
    // Over the stage, under the menu and the panels that open over it.
    hand.transform().SetSiblingIndex(1);
  }
  return canvas.gameObject();
}

// Builds the intro: a curtain, the level title, a tip card and a skip button, driven by a
// StartPanel on the canvas. The curtain is created before the safe area, so title, tip and button
// draw over it.
void BuildIntro(GameObject& root, const LevelChallenges* stage) {
  ui::Canvas& canvas = NewCanvas(root, LevelScreens::kIntro, kIntroOrder);
  RectTransform& screen = Widgets::RectOf(canvas.gameObject());
  // An element without a picture, starting at zero scale. The curtain and the StartPanel both hold
  // this one element, so a change one makes to it is seen by the other.
  RectTransform& circle = Widgets::CreateElement(screen, "Circle");
  circle.transform().SetLocalScale(glm::vec3(0.0f));
  RectTransform& curtainRect = Widgets::CreateElement(screen, "Curtain");
  curtainRect.Fill();
  ViewCurtain& curtain = curtainRect.gameObject().AddComponent<ViewCurtain>();
  curtain.circle = &circle;
  curtain.color = kCurtain;
  RectTransform& safe = Safe(screen);

  ui::Text& title = Label(safe, "Title", "", Theme::kTitle, Theme::kWhite, ui::FontWeight::Bold);
  RectTransform& titleRect = Widgets::RectOf(title.gameObject());
  // Title and tip card share the line at 62 percent of the height: the title stands on it, 90
  // high, and the card hangs 16 below it. They keep clear of each other at any screen height.
  titleRect.SetAnchors({0.0f, 0.62f}, {1.0f, 0.62f}).SetPivot({0.5f, 0.0f});
  titleRect.offsetMin.y = 0.0f;
  titleRect.offsetMax.y = 90.0f;

  ui::Image& holder = Widgets::CreateImage(safe, "TipHolder", "frame_panel", Theme::kPanel);
  holder.shadow = true;
  RectTransform& holderRect = Widgets::RectOf(holder.gameObject());
  holderRect.SetAnchor({0.5f, 0.62f}).SetPivot({0.5f, 1.0f}).SetSizeDelta({600.0f, 180.0f});
  holderRect.SetAnchoredPosition({0.0f, -16.0f});
  ui::Text& caption = LocalisedWidgets::CreateTranslatedText(
      holderRect, "Caption", "INGAME_TIP", "Tip", Theme::kCaption, Theme::kInkSoft);
  caption.weight = ui::FontWeight::Bold;
  RectTransform& captionRect = Widgets::RectOf(caption.gameObject());
  captionRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  captionRect.offsetMin = {24.0f, -44.0f};
  captionRect.offsetMax = {-24.0f, -14.0f};
  ui::Text& tip = Label(holderRect, "Tip", "", Theme::kBody, Theme::kInk);
  tip.bestFit = true;
  tip.bestFitMinSize = 14.0f;
  RectTransform& tipRect = Widgets::RectOf(tip.gameObject());
  // The caption ends 44 below the card's top edge and the tip begins at 48; of the card's 180 the
  // tip gets 180 - 66 = 114.
  tipRect.offsetMin = {28.0f, 18.0f};
  tipRect.offsetMax = {-28.0f, -48.0f};

  ui::Button& skip = Pill(safe, "SkipButton", "INGAME_SKIP", "Skip", Theme::kPrimary, Theme::kWhite,
                          {220.0f, Theme::kMinTarget});
  Widgets::RectOf(skip.gameObject())
      .SetAnchor({0.5f, 0.0f})
      .SetPivot({0.5f, 0.0f})
      .SetAnchoredPosition({0.0f, 0.0f});

  StartPanel& panel = canvas.gameObject().AddComponent<StartPanel>();
  panel.textTittle = &title;
  panel.circle = &circle;
  panel.spriteCircle = &curtain;
  panel.buttonSkipAnimation = &skip;
  panel.tipText = &tip;
  panel.tipHolder = &holder.gameObject();
  // Without a stage the tip list gets no entries here and enableTips keeps the StartPanel's own
  // default.
  if (stage != nullptr) {
    for (const std::string& tag : stage->tipList) {
      panel.tips.tipList.push_back({tag});
    }
    panel.enableTips = stage->enableTips;
  }
  skip.AddListener([&panel](const std::string&) { panel.SkipAnimation(); });
}

// Makes one reward star under the given parent on each call. StarsEnabled receives this function
// by address, so it can make stars when it needs them; that is why it captures nothing and takes
// all it needs from the parent.
GameObject& FlyingStar(RectTransform& parent) {
  ui::Image& star = Widgets::CreateImage(parent, "StarReward", "icon_star", Theme::kGold);
  star.raycastTarget = false;
  star.preserveAspect = true;
  Widgets::RectOf(star.gameObject()).SetSizeDelta({96.0f, 96.0f});
  StarReward& reward = star.gameObject().AddComponent<StarReward>();
  reward.canvasGroup = &star.gameObject().AddComponent<ui::AlphaGroup>();
  return star.gameObject();
}

GameObject& BuildLevelComplete(GameObject& root, LevelScreens::Built& built) {
  ui::Canvas& canvas = NewCanvas(root, LevelScreens::kWinCanvas, kWinOrder);
  RectTransform& screen = Widgets::RectOf(canvas.gameObject());
  Widgets::CreateImage(screen, "Dim", "", kDim);
  RectTransform& safe = Safe(screen);

  ui::Image& panel = Widgets::CreateImage(safe, "Panel", "frame_panel", Theme::kPanel);
  panel.shadow = true;
  RectTransform& rect = Widgets::RectOf(panel.gameObject());
  // Bands measured down from the top: title 22 to 78, number 78 to 112, stars 120 to 250, result
  // 256 to 300, hint 304 to 336. The buttons reach up to 132 from the bottom, which is 368 from
  // the top, leaving 32 free.
  rect.SetAnchor({0.5f, 0.5f}).SetSizeDelta({620.0f, 500.0f});
  // Started directly, whereas the pause panel waits for the trigger from InGamePauseLogros::Show.
  PanelAnimator(panel.gameObject()).Play(UiClips::kAppear);
  ui::Text& title = LocalisedWidgets::CreateTranslatedText(
      rect, "Title", "LEVELCOMPLETE_TITLE", "Level complete!", Theme::kHeading, Theme::kInk);
  title.weight = ui::FontWeight::Bold;
  title.bestFit = true;
  RectTransform& titleRect = Widgets::RectOf(title.gameObject());
  titleRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  titleRect.offsetMin = {28.0f, -78.0f};
  titleRect.offsetMax = {-28.0f, -22.0f};
  ui::Text& number = Label(rect, "LevelNum", "", Theme::kBody, Theme::kInkSoft);
  RectTransform& numberRect = Widgets::RectOf(number.gameObject());
  numberRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  numberRect.offsetMin = {28.0f, -112.0f};
  numberRect.offsetMax = {-28.0f, -78.0f};

  // The star counter at the top right, where the new stars fly.
  ui::Image& counterPill = Widgets::CreateImage(safe, "StarsCounter", "frame_pill", Theme::kPanel);
  counterPill.shadow = true;
  RectTransform& counterRect = Widgets::RectOf(counterPill.gameObject());
  counterRect.SetAnchor({1.0f, 1.0f}).SetPivot({1.0f, 1.0f}).SetSizeDelta({170.0f, 64.0f});
  ui::Image& counterStar = Widgets::CreateImage(counterRect, "Star", "icon_star", Theme::kGold);
  counterStar.preserveAspect = true;
  RectTransform& arrival = Widgets::RectOf(counterStar.gameObject());
  // This star is also the target handed to StarsEnabled as arrival, so moving it moves where the
  // flights end. It spans 16 to 60, and the total's text begins at 60.
  arrival.SetAnchor({0.0f, 0.5f}).SetPivot({0.0f, 0.5f}).SetSizeDelta({44.0f, 44.0f});
  arrival.SetAnchoredPosition({16.0f, 0.0f});
  ui::Text& total =
      Label(counterRect, "Total", "x0", Theme::kButton, Theme::kInk, ui::FontWeight::Bold);
  total.tabularDigits = true;
  Widgets::RectOf(total.gameObject()).offsetMin = {60.0f, 0.0f};
  TotalStarsText& counter = counterPill.gameObject().AddComponent<TotalStarsText>();
  counter.totalStarsText = &total;
  counter.animationAddStar = &counterPill.gameObject().AddComponent<ui::Animator>();
  counter.animationAddStar->AddClip(UiClips::ButtonClick());

  // Three stars: empty places, the held stars over them, and each challenge's result under a
  // tap on its star.
  RectTransform& starsRow = Widgets::CreateElement(rect, "Stars");
  starsRow.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  starsRow.offsetMin = {40.0f, -250.0f};
  starsRow.offsetMax = {-40.0f, -120.0f};
  ui::Text& info = Label(rect, "StarInfo", "", Theme::kBody, Theme::kInk);
  info.bestFit = true;
  info.bestFitMinSize = 14.0f;
  RectTransform& infoRect = Widgets::RectOf(info.gameObject());
  infoRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  infoRect.offsetMin = {28.0f, -300.0f};
  infoRect.offsetMax = {-28.0f, -256.0f};
  ui::Text& hint = LocalisedWidgets::CreateTranslatedText(rect, "TapHint", "LEVELCOMPLETE_TAP_STAR",
                                                          "Tap a star to see your result",
                                                          Theme::kCaption, Theme::kInkSoft);
  RectTransform& hintRect = Widgets::RectOf(hint.gameObject());
  hintRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  hintRect.offsetMin = {28.0f, -336.0f};
  hintRect.offsetMax = {-28.0f, -304.0f};

  // Both components sit on the canvas object, so they are switched off together, and
  // LevelComplete::OnDisable then clears the stars through startsScript.
  StarsEnabled& stars = canvas.gameObject().AddComponent<StarsEnabled>();
  LevelComplete& complete = canvas.gameObject().AddComponent<LevelComplete>();
  complete.LevelNumText = &number;
  complete.startsScript = &stars;
  for (int i = 0; i < 3; ++i) {
    // Gives -150, 0 and 150. The middle star is larger and raised a little; with widths of 100,
    // 120 and 100 the gaps between them are 40.
    const float x = (static_cast<float>(i) - 1.0f) * 150.0f;
    const float size = i == 1 ? 120.0f : 100.0f;
    ui::Button& place = Widgets::CreateButton(starsRow, "Star" + std::to_string(i + 1),
                                              "icon_star_outline", Theme::kGold);
    place.looks.highlighted = glm::vec4(1.0f);
    RectTransform& placeRect = Widgets::RectOf(place.gameObject());
    placeRect.SetSizeDelta(glm::vec2(size)).SetAnchoredPosition({x, i == 1 ? 10.0f : -8.0f});
    // Lies over the outline, which shows again when this star is hidden. It takes no touches, so a
    // tap reaches the button beneath.
    ui::Image& held = Widgets::CreateImage(placeRect, "Held", "icon_star", Theme::kGold);
    held.raycastTarget = false;
    held.preserveAspect = true;
    stars.stars[i] = &Widgets::RectOf(held.gameObject());
    // The first star stands for finishing the level and has no result to tell, so its button gets
    // no listener. Stars two and three feed firstStartInfo and secondStartInfo. Both write to the
    // same line of text, so the latest tap replaces what the other showed.
    if (i > 0) {
      PopUpStartsInfo& popUp = place.gameObject().AddComponent<PopUpStartsInfo>();
      popUp.starInfo = &info;
      (i == 1 ? complete.firstStartInfo : complete.secondStartInfo) = &popUp;
      place.AddListener([&popUp](const std::string&) { popUp.ShowInfo(); });
    }
  }
  // Created after the safe area, so the flying stars pass over the panel and the counter instead
  // of behind them.
  RectTransform& flights = Widgets::CreateElement(screen, "Flights");
  flights.Fill();
  stars.parentStarsReward = &flights;
  stars.starsRewardGO = &FlyingStar;
  stars.arrival = &arrival;
  stars.counter = &counter;

  // The screen's buttons: back to the worlds, again, and on to the next level.
  RectTransform& buttons = Widgets::CreateElement(rect, "Buttons");
  buttons.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f}).SetPivot({0.5f, 0.0f});
  // Room under them for the countdown that shows there when the energy has run out.
  buttons.offsetMin = {24.0f, 44.0f};
  // The row runs from 44 to 132 above the panel's lower edge.
  buttons.offsetMax = {-24.0f, 44.0f + kMenuButton};
  ui::FlowLayout& flow = buttons.gameObject().AddComponent<ui::FlowLayout>();
  flow.spacing = {18.0f, 12.0f};
  built.completeButtons.push_back(
      &RoundButton(buttons, "worlds", "icon_list", Theme::kSecondary, Theme::kWhite, kMenuButton));
  // Kept by reference as well as in the list, since the energy part below needs these two buttons
  // themselves.
  ui::Button& repeat =
      RoundButton(buttons, "repeat", "icon_restart", Theme::kSecondary, Theme::kWhite, kMenuButton);
  built.completeButtons.push_back(&repeat);
  ui::Button& next =
      RoundButton(buttons, "nextlevel", "icon_next", Theme::kPrimary, Theme::kWhite, kMenuButton);
  built.completeButtons.push_back(&next);
  EnergyScreens::BuildLevelCompleteEnergy(safe, screen, next, repeat);
  return canvas.gameObject();
}

}  // namespace

LevelScreens::Built LevelScreens::Build(GameObject& root, LevelManager* level,
                                        const LevelChallenges* stage, bool intro) {
  // Passed by reference into the two builders, which add their buttons to it; the canvas pointers
  // are filled in from what they return.
  Built built;
  built.hud = &BuildHud(root, level, stage, built);
  // The intro stands apart: its canvas goes neither into built nor to the level manager.
  if (intro) {
    BuildIntro(root, stage);
  }
  built.levelComplete = &BuildLevelComplete(root, built);
  // Has to wait until both canvases exist, as the manager receives them in one call.
  if (level != nullptr) {
    level->SetCanvases(built.hud, built.levelComplete);
  }
  return built;
}

}  // namespace jelly
