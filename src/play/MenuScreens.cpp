/*
 * Builds the interface trees of the main menu, the credits and the editor's placeholder screens,
 * and offers the builders both to the scene registry and to a catalogue of screens in set states.
 * The menu builder first makes the showcase and the controlling components, then the panels, whose
 * buttons call those components with a short string and whose objects the components keep pointers
 * to. Creation order matters: later siblings lie on top, and several steps find the element just
 * made as the parent's last child.
 */
#include "play/MenuScreens.h"

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Widgets.h"
#include "flow/BackButton.h"
#include "flow/CurrentWorldInterface.h"
#include "flow/MenuFigures.h"
#include "flow/Menus.h"
#include "flow/MenusManager.h"
#include "flow/MenusObjectRotation.h"
#include "flow/OptionsMenu.h"
#include "flow/SceneRegistry.h"
#include "flow/ShowcaseFraming.h"
#include "flow/WorldChange.h"
#include "flow/WorldScenes.h"
#include "levelfiles/LevelDataManager.h"
#include "localisation/LanguageManager.h"
#include "localisation/Resources.h"
#include "localisation/TranslatedText.h"
#include "play/PlayableLevel.h"
#include "play/SettingsScreen.h"
#include "ui/ButtonFX.h"
#include "ui/LocalisedWidgets.h"
#include "ui/MainMenuShape.h"
#include "ui/PopUpDialogTimmer.h"
#include "ui/Theme.h"
#include "ui/levelselect/LevelSelectCatalogue.h"
#include "ui/levelselect/WorldSelectLook.h"

namespace jelly {

namespace {

using ui::RectTransform;
using ui::Widgets;
using Handler = std::function<void(const std::string&)>;

// The sky behind the menus: the forest's, as on the stage.
constexpr glm::vec4 kSky{0.56f, 0.76f, 0.9f, 1.0f};

// Callers get the inset "Safe" element, not the canvas, so whatever they build keeps clear of the
// screen's edges. The anchors are shares of the canvas, which makes the margin grow with it on
// both axes.
RectTransform& Canvas(GameObject& root, const std::string& name) {
  ui::Canvas& canvas = Widgets::CreateCanvas(root.world(), name);
  canvas.transform().SetParent(&root.transform());
  RectTransform& safe = Widgets::CreateElement(Widgets::RectOf(canvas.gameObject()), "Safe");
  safe.SetAnchors(glm::vec2(Theme::kSafeMargin), glm::vec2(1.0f - Theme::kSafeMargin));
  return safe;
}

ui::Text& Label(RectTransform& parent, const std::string& name, const std::string& key,
                const std::string& authored, float size, glm::vec4 color) {
  // A translation can be much longer than the authored text, so the size given is the largest one
  // and the text may shrink from there, down to the caption size.
  ui::Text& text = LocalisedWidgets::CreateTranslatedText(parent, name, key, authored, size, color);
  text.bestFit = true;
  text.bestFitMinSize = Theme::kCaption;
  return text;
}

// A pill with a translated label; the handler hears `argument`.
ui::Button& Pill(RectTransform& parent, const std::string& argument, const std::string& key,
                 const std::string& authored, glm::vec4 color, const Handler& handler,
                 glm::vec2 size = {220.0f, Theme::kMinTarget}) {
  // The argument is also the object's name. Renaming one therefore changes the object path that a
  // script's tap-ui looks up as well as the string the handler acts on.
  ui::Button& button = Widgets::CreateButton(parent, argument, "frame_pill", color);
  // The cast is unchecked: it needs the button's target graphic to be an image, as the frame
  // sprite makes it here.
  static_cast<ui::Image*>(button.targetGraphic)->shadow = true;
  RectTransform& rect = Widgets::RectOf(button.gameObject());
  rect.SetSizeDelta(size);
  // The ink is picked from the pill's own colour, so a pill in a new colour needs no label colour
  // of its own.
  const glm::vec4 ink = WorldSelectLook::InkOn(color);
  ui::Text& label = Label(rect, "Text", key, authored, Theme::kButton, ink);
  label.weight = ui::FontWeight::Bold;
  RectTransform& labelRect = Widgets::RectOf(label.gameObject());
  labelRect.offsetMin = {24.0f, 8.0f};
  labelRect.offsetMax = {-24.0f, -8.0f};
  button.AddListener(handler, argument);
  ButtonFX::AddTo(button);
  return button;
}

// A round button with an icon; the handler hears `argument`.
ui::Image& IconButton(RectTransform& parent, const std::string& argument, const std::string& icon,
                      const Handler& handler) {
  // The icon is returned, not the button, because the settings need the icon to change it later.
  // Callers that must place the button itself take it as the parent's last child right after this
  // call, so nothing may be added to the parent in between.
  ui::Button& button = Widgets::CreateButton(parent, argument, "frame_circle", Theme::kPanel);
  static_cast<ui::Image*>(button.targetGraphic)->shadow = true;
  RectTransform& rect = Widgets::RectOf(button.gameObject());
  rect.SetSizeDelta(glm::vec2(Theme::kMinTarget));
  ui::Image& glyph = Widgets::CreateImage(rect, "Icon", icon, Theme::kInk);
  // A touch on the icon has to reach the button beneath it.
  glyph.raycastTarget = false;
  glyph.preserveAspect = true;
  RectTransform& glyphRect = Widgets::RectOf(glyph.gameObject());
  glyphRect.offsetMin = glm::vec2(22.0f);
  glyphRect.offsetMax = glm::vec2(-22.0f);
  button.AddListener(handler, argument);
  ButtonFX::AddTo(button);
  return glyph;
}

// A dim layer over the whole screen that takes every touch: what is under a question waits.
void Backdrop(RectTransform& parent) {
  ui::Image& dim = Widgets::CreateImage(parent, "Backdrop", "", {0.09f, 0.12f, 0.2f, 0.45f});
  // The parent is usually the inset safe element, so filling it would leave a bright border. These
  // anchors reach one parent size past each side: over a parent 1000 wide the layer runs from
  // -1000 to 2000.
  Widgets::RectOf(dim.gameObject()).SetAnchors({-1.0f, -1.0f}, {2.0f, 2.0f});
}

// A centred panel with a title, and the element its content goes in.
RectTransform& Panel(RectTransform& parent, const std::string& name, const std::string& titleKey,
                     const std::string& title, glm::vec2 size) {
  // Title and content share the frame by fixed offsets. The title strip lies from 16 to 76 below
  // the top edge, and the content starts at 84, 8 below it. A frame of 640 by 330 thus leaves a
  // content of 584 by 222. Callers that need the frame again rely on it being the direct child of
  // the parent, with the content found under it by the name "Content".
  ui::Image& frame = Widgets::CreateImage(parent, name, "frame_panel", Theme::kPanel);
  frame.shadow = true;
  RectTransform& rect = Widgets::RectOf(frame.gameObject());
  rect.SetAnchor({0.5f, 0.5f}).SetSizeDelta(size);
  ui::Text& heading = Label(rect, "Title", titleKey, title, Theme::kHeading, Theme::kInk);
  heading.weight = ui::FontWeight::Bold;
  RectTransform& headingRect = Widgets::RectOf(heading.gameObject());
  headingRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  headingRect.offsetMin = {24.0f, -76.0f};
  headingRect.offsetMax = {-24.0f, -16.0f};
  RectTransform& content = Widgets::CreateElement(rect, "Content");
  content.Fill();
  content.offsetMin = {28.0f, 24.0f};
  content.offsetMax = {-28.0f, -84.0f};
  return content;
}

ui::FlowLayout& Flow(RectTransform& rect, float spacing) {
  ui::FlowLayout& flow = rect.gameObject().AddComponent<ui::FlowLayout>();
  flow.spacing = glm::vec2(spacing);
  return flow;
}

ui::Text& Body(RectTransform& parent, const std::string& name, const std::string& text) {
  // Unlike Label this text has no translation key: what it shows is put in from outside, through
  // the pointer that the caller stores.
  ui::Text& body = Widgets::CreateText(parent, name, text, Theme::kBody, Theme::kInk);
  body.bestFit = true;
  body.bestFitMinSize = Theme::kCaption;
  Widgets::RectOf(body.gameObject()).Fill();
  return body;
}

// The showcase stage of the last world played (the forest's at first), turning slowly behind
// the menu with the blob resting on it.
void Showcase(GameObject& root) {
  static constexpr const char* kShowcases[] = {"Levels/showcase_forest", "Levels/showcase_ice",
                                               "Levels/showcase_desert"};
  // The index found here also picks the showcase, so the order of the three files has to follow
  // the order of the selection scenes. The remainder folds a longer list back onto them: position
  // 4 gives 1, the ice stage. A selection that matches nothing keeps 0, the forest.
  const std::string selection = CurrentWorldInterface::GetWorldSceneName(root.world());
  int worldId = 0;
  for (std::size_t id = 0; id < WorldScenes::kSelection.size(); ++id) {
    if (WorldScenes::kSelection[id] == selection) {
      worldId = static_cast<int>(id) % 3;
    }
  }
  World& world = root.world();
  GameObject& camera = world.CreateObject("Main Camera", &root.transform());
  camera.SetTag("MainCamera");
  Camera& view = camera.AddComponent<Camera>();
  view.SetBackgroundColor(kSky);
  view.SetOrthographicSize(ShowcaseFraming::kHalfHeight);
  camera.AddComponent<ShowcaseFraming>();
  // The rotation must be set before the position, which reads it back to turn the 30 units of
  // distance into the view's direction.
  camera.transform().SetLocalEulerAngles({35.0f, 45.0f, 0.0f});
  // Looking a little above the stage, so it sits below the title and the play button.
  camera.transform().SetLocalPosition(camera.transform().localRotation() *
                                          glm::vec3(0.0f, 0.0f, -30.0f) +
                                      glm::vec3(0.0f, 2.4f, 0.0f));
  const std::optional<std::string> text =
      Resources::Game().ReadText(kShowcases[worldId], ".lvl", world.log());
  // From here on a failure only costs the stage: the camera and its sky are already there, and the
  // menu is built over them all the same.
  if (!text) {
    return;
  }
  // Templates belong to the world and may already be registered when the menu is built; the level
  // text can only be loaded after this step and the containers.
  if (world.templates().Paths().empty()) {
    PlayableLevel::RegisterTemplates(world.templates());
  }
  LevelDataManager::CreateContainers(world);
  if (!LevelDataManager::LoadDataLevel(world, *text, true).ok()) {
    return;
  }
  // The stage turns about its middle: its containers go under a pivot there.
  GameObject& pivot = world.CreateObject("Showcase", &root.transform());
  // The turning sits on the pivot and the shift on a child of it, so the shift turns along and the
  // stage spins in place.
  pivot.AddComponent<MenusObjectRotation>();
  GameObject& centre = world.CreateObject("Centre", &pivot.transform());
  // Brings the stage's point (2.5, 0, 2) onto the pivot's axis. A showcase of another size would
  // need another shift, or it would swing round instead of turning on the spot.
  centre.transform().SetLocalPosition({-2.5f, 0.0f, -2.0f});
  for (GameObject* object : world.AllObjects()) {
    // Only parentless objects up to the pivot's id are candidates. Moving a container takes its
    // contents along, so objects that already have a parent must be left where they are.
    if (object->id() > pivot.id() || object->transform().parent() != nullptr) {
      continue;
    }
    if (object->name() == "LevelObjects" || object->name().ends_with("Container")) {
      object->transform().SetParent(&centre.transform(), false);
    }
  }
  // Beams would sweep across the menu as the stage turns.
  for (LineRenderer* beam : world.FindObjectsOfType<LineRenderer>()) {
    beam->gameObject().SetActive(false);
  }
}

void BuildMainPanel(RectTransform& panel, Menus& menus, MenusManager& manager, MenuFigures& figures,
                    SettingsScreen& settings) {
  // Two receivers share the panel's buttons: the play button reports to Menus, the row of screens
  // to MenusManager. Both handlers hold references to the components, never to locals of this
  // function, since they are called long after it returns.
  const Handler toManager = [&manager](const std::string& b) { manager.ClickButton(b); };
  const Handler toMenus = [&menus](const std::string& b) { menus.ClickButton(b); };
  ui::Image& logo = Widgets::CreateImage(panel, "Logo", "logo", Theme::kWhite);
  logo.preserveAspect = true;
  logo.raycastTarget = false;
  // The shape keeps pointers to the logo, the play button and the row of screens, and places them
  // when BuildMenu calls Apply at the end. The positions and sizes given here are the starting
  // values.
  MainMenuShape& shape = panel.gameObject().AddComponent<MainMenuShape>();
  shape.logo = &Widgets::RectOf(logo.gameObject())
                    .SetAnchor({0.5f, 1.0f})
                    .SetPivot({0.5f, 1.0f})
                    .SetSizeDelta({380.0f, 119.0f});
  shape.play = &Widgets::RectOf(
      Pill(panel, "forestlevels", "MENU_PLAY", "Play", Theme::kPrimary, toMenus, {260.0f, 96.0f})
          .gameObject());

  ui::Image& stars = Widgets::CreateImage(panel, "Stars", "frame_pill", Theme::kPanel);
  stars.shadow = true;
  RectTransform& starsRect = Widgets::RectOf(stars.gameObject());
  starsRect.SetAnchor({0.0f, 1.0f}).SetPivot({0.0f, 1.0f}).SetSizeDelta({170.0f, 64.0f});
  ui::Image& star = Widgets::CreateImage(starsRect, "Star", "icon_star", Theme::kGold);
  Widgets::RectOf(star.gameObject())
      .SetAnchor({0.0f, 0.5f})
      .SetSizeDelta({44.0f, 44.0f})
      .SetAnchoredPosition({40.0f, 0.0f});
  ui::Text& count = Widgets::CreateText(starsRect, "Count", "x 0", Theme::kButton, Theme::kInk);
  count.weight = ui::FontWeight::Bold;
  count.tabularDigits = true;
  RectTransform& countRect = Widgets::RectOf(count.gameObject());
  countRect.Fill();
  // The star is 44 wide and centred at 40, so it ends at 62; the count starts 8 further on.
  countRect.offsetMin = {70.0f, 0.0f};
  figures.starsText = &count;

  IconButton(panel, "open", "icon_settings",
             [&settings](const std::string& b) { settings.ClickButton(b); });
  // Reaches the settings button made by the call just above; another child added in between would
  // be moved into the corner instead.
  Widgets::RectOf(panel.transform().children().back()->gameObject())
      .SetAnchor({1.0f, 1.0f})
      .SetPivot({1.0f, 1.0f})
      .SetAnchoredPosition({0.0f, 0.0f});

  // The other screens, placed for the screen's shape.
  RectTransform& bar = Widgets::CreateElement(panel, "Screens");
  const glm::vec2 size{200.0f, Theme::kMinTarget};
  shape.screens = &bar;
  shape.screensFlow = &Flow(bar, 14.0f);
  // The shape needs the width the pills were made with, so both come from the same size.
  shape.buttonWidth = size.x;
  Pill(bar, "worlds", "MENU_WORLDS", "Worlds", Theme::kPanel, toManager, size);
  Pill(bar, "leveleditor", "MENU_EDITOR", "Level editor", Theme::kPanel, toManager, size);
  Pill(bar, "profile", "MENU_PROFILE", "Profile", Theme::kPanel, toManager, size);
  Pill(bar, "challenges", "MENU_CHALLENGES", "Challenges", Theme::kPanel, toManager, size);
  Pill(bar, "store", "MENU_STORE", "Store", Theme::kPanel, toManager, size);
  Pill(bar, "online", "MENU_ONLINE", "Online", Theme::kPanel, toManager, size);
  Pill(bar, "comunity", "MENU_COMMUNITY", "Community", Theme::kPanel, toManager, size);
  Pill(bar, "credits", "MENU_CREDITS", "Credits", Theme::kPanel, toManager, size);
}

void BuildWorldsPanel(RectTransform& parent, GameObject& root) {
  // The content comes to 584 by 222. Three pills of 240 with gaps of 18 would need 756 in one row,
  // while two rows of 96 need 210, which is why the panel is this high.
  RectTransform& content = Panel(parent, "Worlds", "MENU_WORLDS", "Worlds", {640.0f, 330.0f});
  WorldChange& worlds = root.AddComponent<WorldChange>();
  Flow(content, 18.0f);
  // Each in its world's colour, as its level buttons are.
  Pill(content, "GoWorld1", "LEVELSELECT_WORLD_FOREST", "Forest", WorldSelectLook::Of(0).face,
       [&worlds](const std::string&) { worlds.GoWorld1(); }, {240.0f, 96.0f});
  Pill(content, "GoWordl2", "LEVELSELECT_WORLD_ICE", "Ice", WorldSelectLook::Of(1).face,
       [&worlds](const std::string&) { worlds.GoWordl2(); }, {240.0f, 96.0f});
  Pill(content, "GoWorld3", "LEVELSELECT_WORLD_DESERT", "Desert", WorldSelectLook::Of(2).face,
       [&worlds](const std::string&) { worlds.GoWorld3(); }, {240.0f, 96.0f});
}

// A panel whose content is one translated text.
void TextPanel(RectTransform& parent, const std::string& name, const std::string& titleKey,
               const std::string& title, const std::string& key, const std::string& text) {
  // The text fills the content and may shrink to fit, so a long translation stays inside the
  // panel.
  RectTransform& content = Panel(parent, name, titleKey, title, {600.0f, 320.0f});
  Widgets::RectOf(Label(content, "Text", key, text, Theme::kHeading, Theme::kInkSoft).gameObject())
      .Fill();
}

void BuildSettings(RectTransform& screen, SettingsScreen& settings, Menus& menus) {
  RectTransform& parent = Widgets::CreateElement(screen, "Settings");
  parent.Fill();
  // The whole layer is the panel to show and hide, not just its frame: the dim backdrop has to go
  // with it, or it would go on taking touches over the menu.
  settings.panel = &parent.gameObject();
  Backdrop(parent);
  RectTransform& content = Panel(parent, "Panel", "OPTIONS_TITLE", "Options", {660.0f, 520.0f});
  const Handler toSettings = [&settings](const std::string& b) { settings.ClickButton(b); };
  const Handler toMenus = [&menus](const std::string& b) { menus.ClickButton(b); };
  Flow(content, 16.0f);
  // The language button alone reports to OptionsMenu; the others go to SettingsScreen or Menus. It
  // sits on the same object as the settings component, outside the layer that gets hidden.
  OptionsMenu& options = settings.gameObject().AddComponent<OptionsMenu>();
  ui::Button& flag = Widgets::CreateButton(content, "language", "flag_ENG", Theme::kWhite);
  Widgets::RectOf(flag.gameObject()).SetSizeDelta({132.0f, Theme::kMinTarget});
  flag.AddListener([&options](const std::string& b) { options.OptionsButtons(b); });
  ButtonFX::AddTo(flag);
  options.buttonImage = static_cast<ui::Image*>(flag.targetGraphic);
  // One flag for each language, in the order of the language list, so that an index into one fits
  // the other.
  for (const std::string_view language : LanguageManager::availableLanguages) {
    options.languageImages.push_back(LocalisedWidgets::FlagSprite(std::string(language)));
  }
  // These pointers are to the icons inside the buttons, which is what IconButton returns.
  settings.musicIcon = &IconButton(content, "music", "icon_music_on", toSettings);
  settings.soundIcon = &IconButton(content, "sound", "icon_sound_on", toSettings);
  settings.fullscreenIcon = &IconButton(content, "fullscreen", "icon_move", toSettings);
  const glm::vec2 size{280.0f, Theme::kMinTarget};
  ui::Button& statistics = Pill(content, "statistics", "MENU_STATISTICS_ON", "Play statistics: on",
                                Theme::kPanel, toSettings, size);
  // The label is the first child of its pill. Anything put before it in Pill would break this
  // lookup.
  settings.statisticsLabel =
      statistics.transform().children().front()->gameObject().GetComponent<TranslatedText>();
  Pill(content, "surecheck", "MENU_RESET_PROGRESS", "Reset progress", Theme::kPanel, toMenus, size);
  Pill(content, "privacypolicy", "MENU_PRIVACY_POLICY", "Privacy policy", Theme::kPanel, toMenus,
       size);
  Pill(content, "instagram", "MENU_FOLLOW_US", "Follow us", Theme::kPanel, toMenus, size);
  Pill(content, "close", "MENU_BACK", "Back", Theme::kPrimary, toSettings, size);
  // Hidden only once it is complete; the settings button on the main panel opens it.
  settings.panel->SetActive(false);
}

// Yes and no under a question.
GameObject& Question(RectTransform& parent, const std::string& name, const std::string& key,
                     const std::string& text, const Handler& yes, const Handler& no) {
  // The backdrop goes in first so that the panel lies over it and its two buttons can still be
  // pressed. The frame is then the parent's last child, which is what gets returned.
  Backdrop(parent);
  RectTransform& content = Panel(parent, name, key, text, {620.0f, 300.0f});
  Flow(content, 24.0f);
  Pill(content, "yes", "MENU_YES", "Yes", Theme::kPrimary, yes, {200.0f, Theme::kMinTarget});
  Pill(content, "no", "MENU_NO", "No", Theme::kPanel, no, {200.0f, Theme::kMinTarget});
  return parent.transform().children().back()->gameObject();
}

void BuildMenu(GameObject& root) {
  Showcase(root);
  RectTransform& screen = Canvas(root, "Canvas");
  // The controlling components get an object of their own, beside the panels and not inside one,
  // so switching a panel off leaves them active. They have to exist before the panels, whose
  // buttons are given references to them.
  GameObject& behaviour = Widgets::CreateElement(screen, "Menus").gameObject();
  MenusManager& manager = behaviour.AddComponent<MenusManager>();
  Menus& menus = behaviour.AddComponent<Menus>();
  menus.menuClip = "Music/Menu";
  MenuFigures& figures = behaviour.AddComponent<MenuFigures>();
  SettingsScreen& settings = behaviour.AddComponent<SettingsScreen>();
  // Under the panels, so a question's dim layer covers it too. The sky is at its lightest there.
  ui::Text& version = Widgets::CreateText(screen, "Version", "", Theme::kCaption, Theme::kInk);
  version.horizontal = ui::HorizontalAlign::Right;
  // The line is 28 high and starts 26 below the safe element's bottom edge, so it ends 2 above
  // that edge and lies almost wholly in the margin, clear of the panels.
  Widgets::RectOf(version.gameObject())
      .SetAnchor({1.0f, 0.0f})
      .SetPivot({1.0f, 0.0f})
      .SetSizeDelta({260.0f, 28.0f})
      .SetAnchoredPosition({0.0f, -26.0f});
  menus.appVersion = &version;
  // One enum value serves as the index for both the name and the manager's slot, so kMenuNames and
  // the manager's list must keep the order of EnumMenus. A name changed there also changes the
  // object paths.
  const auto panel = [&](EnumMenus which) -> RectTransform& {
    RectTransform& rect =
        Widgets::CreateElement(screen, std::string(kMenuNames[static_cast<std::size_t>(which)]));
    rect.Fill();
    manager.menus[static_cast<std::size_t>(which)] = &rect.gameObject();
    return rect;
  };
  RectTransform& main = panel(EnumMenus::MAINMENU);
  BuildMainPanel(main, menus, manager, figures, settings);
  menus.mainMenuCanvas = &main.gameObject();
  BuildWorldsPanel(panel(EnumMenus::FORESTLEVELS), behaviour);
  // These three have no content yet and differ only in their titles.
  for (const auto& [which, key, title] :
       std::vector<std::tuple<EnumMenus, std::string, std::string>>{
           {EnumMenus::COMUNITY, "MENU_COMMUNITY", "Community"},
           {EnumMenus::STORE, "MENU_STORE", "Store"},
           {EnumMenus::ONLINE, "MENU_ONLINE", "Online"}}) {
    TextPanel(panel(which), "Panel", key, title, "POPUP_COMING_SOON", "Coming soon!");
  }
  RectTransform& editor = Panel(panel(EnumMenus::LEVELEDITOR), "Panel", "MENU_EDITOR",
                                "Level editor", {600.0f, 320.0f});
  Flow(editor, 16.0f);
  Pill(editor, "editor", "EDITOR_MENU_MY_LEVELS", "My levels", Theme::kPrimary,
       [&menus](const std::string& b) { menus.ClickButton(b); }, {280.0f, 96.0f});
  // The text starts empty; MenuFigures holds the pointer to fill it.
  figures.profileText =
      &Body(Panel(panel(EnumMenus::PROFILE), "Panel", "MENU_PROFILE", "Profile", {600.0f, 460.0f}),
            "Figures", "");
  figures.challengesText = &Body(Panel(panel(EnumMenus::CHALLENGES), "Panel", "MENU_CHALLENGES",
                                       "Challenges", {600.0f, 460.0f}),
                                 "Open", "");
  // The panels that open over the showcase stage are framed with it for the screen's shape.
  MainMenuShape& shape = *main.gameObject().GetComponent<MainMenuShape>();
  for (const EnumMenus which :
       {EnumMenus::FORESTLEVELS, EnumMenus::COMUNITY, EnumMenus::STORE, EnumMenus::ONLINE,
        EnumMenus::LEVELEDITOR, EnumMenus::PROFILE, EnumMenus::CHALLENGES}) {
    // The first child is the frame only in panels without a backdrop. The exit question is missing
    // from the list above for that reason too: its first child would be the dim layer.
    GameObject& frame =
        manager.menus[static_cast<std::size_t>(which)]->transform().children()[0]->gameObject();
    GameObject& content = frame.transform().Find("Content")->gameObject();
    // Only the worlds and level editor panels have a flow; the others hold a single text, so there
    // is no layout to hand over for them.
    shape.AddPanel(Widgets::RectOf(frame), content.GetComponent<ui::FlowLayout>());
  }
  // Applied after the last AddPanel, so the first layout already covers each of these panels.
  shape.Apply(root.world().screenSize());
  Question(
      panel(EnumMenus::CHECKOUT), "Panel", "MENU_EXIT_QUESTION", "Do you want to leave the game?",
      [&manager](const std::string&) { manager.ExitApplication(); },
      [&manager](const std::string&) { manager.HideCheckout(); });
  // This question has no slot in the manager's list, so it is made by hand, filled and hidden, and
  // Menus gets the pointer to show it.
  RectTransform& reset = Widgets::CreateElement(screen, "ResetConfirm");
  reset.Fill();
  Question(
      reset, "Panel", "MENU_RESET_QUESTION", "Erase all your progress?",
      [&menus](const std::string& b) { menus.ClickButton(b); },
      [&menus](const std::string& b) { menus.ClickButton(b); });
  reset.gameObject().SetActive(false);
  menus.doubleCheckResetCanvas = &reset.gameObject();
  // Comes after the panels, so the settings and their dim layer cover whichever panel is open.
  BuildSettings(screen, settings, menus);

  IconButton(screen, "back", "icon_back",
             [&manager](const std::string& b) { manager.ClickButton(b); });
  // The button just made is the last child. Being made last, it also lies above the panels and dim
  // layers, and the manager gets the pointer to control it.
  GameObject& back = screen.transform().children().back()->gameObject();
  Widgets::RectOf(back).SetAnchor({0.0f, 1.0f}).SetPivot({0.0f, 1.0f}).SetAnchoredPosition({0, 0});
  manager.Back_button = &back;
}

// A screen of a title, some content and a way back.
RectTransform& Screen(GameObject& root, const std::string& key, const std::string& title,
                      const std::string& backTo) {
  // Each of these scenes has its own camera, though it shows no stage: it gives the sky colour
  // behind the canvas.
  World& world = root.world();
  GameObject& camera = world.CreateObject("Main Camera", &root.transform());
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>().SetBackgroundColor(kSky);
  RectTransform& screen = Canvas(root, "Canvas");
  BackButton& back = screen.gameObject().AddComponent<BackButton>();
  // The target scene is captured by copy because callers pass temporary strings that are gone by
  // the time the button is pressed; the component can be held by reference.
  IconButton(screen, "back", "icon_back",
             [&back, backTo](const std::string&) { back.SwapToScene(backTo); });
  Widgets::RectOf(screen.transform().children().back()->gameObject())
      .SetAnchor({0.0f, 1.0f})
      .SetPivot({0.0f, 1.0f})
      .SetAnchoredPosition({0.0f, 0.0f});
  ui::Text& heading = Label(screen, "Title", key, title, Theme::kTitle, Theme::kInk);
  heading.weight = ui::FontWeight::Bold;
  RectTransform& headingRect = Widgets::RectOf(heading.gameObject());
  headingRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  // The title keeps 110 clear on both sides, not just beside the back button, so it stays centred
  // on the screen. It ends 90 below the top and the content begins at 110, which leaves 20 between
  // them.
  headingRect.offsetMin = {110.0f, -90.0f};
  headingRect.offsetMax = {-110.0f, 0.0f};
  RectTransform& content = Widgets::CreateElement(screen, "Content");
  content.Fill();
  content.offsetMax = {0.0f, -110.0f};
  return content;
}

// One heading or paragraph of the credits.
struct CreditsBlock {
  bool heading = false;
  std::string text;
};

// The credits, as CREDITS.md says them: its section headings, and its paragraphs and list items
// with the markup taken out. The title line is the screen's own title. The installed game keeps
// the file with its content, the source tree at its top.
std::vector<CreditsBlock> CreditsText(Log& log) {
  std::string error;
  std::optional<std::string> text;
  // The file beside the content is tried first, then the one a folder up. When both fail, the
  // error is the second attempt's; with no resource folder at all it stays empty.
  if (const auto root = Resources::Game().root()) {
    text = PlayableLevel::ReadFile(*root / "CREDITS.md", error);
    if (!text) {
      text = PlayableLevel::ReadFile(root->parent_path() / "CREDITS.md", error);
    }
  }
  if (!text) {
    log.Warning("No credits to show: " + error);
    return {};
  }
  std::vector<CreditsBlock> blocks;
  // True while the last block can still take more lines. It is set only after a block was added,
  // so blocks.back() below has something to refer to.
  bool open = false;
  std::size_t start = 0;
  // The last line needs no newline: the search then gives npos and the text's length ends it. For
  // "a" the end is 1 and the next start 2, past the length, which stops the loop.
  while (start <= text->size()) {
    const std::size_t end = std::min(text->find('\n', start), text->size());
    std::string line = text->substr(start, end - start);
    start = end + 1;
    std::erase(line, '`');
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
      // A blank line ends a paragraph.
      open = false;
      continue;
    }
    line.erase(0, first);
    if (line.starts_with("# ")) {
      open = false;
    } else if (line.starts_with("## ")) {
      blocks.push_back({true, line.substr(3)});
      // Closed at once, so the line after a heading starts a paragraph even with no blank line
      // between them.
      open = false;
    } else if (line.starts_with("- ")) {
      blocks.push_back({false, "\u2022 " + line.substr(2)});
      open = true;
    } else if (open) {
      blocks.back().text += " " + line;
    } else {
      blocks.push_back({false, line});
      open = true;
    }
  }
  return blocks;
}

void BuildCredits(GameObject& root) {
  RectTransform& content =
      Screen(root, "CREDITS_TITLE", "Credits", std::string(WorldScenes::kMenu));
  ui::Image& frame = Widgets::CreateImage(content, "Panel", "frame_panel", Theme::kPanel);
  frame.shadow = true;
  RectTransform& rect = Widgets::RectOf(frame.gameObject());
  rect.Fill();
  rect.offsetMin = {0.0f, 0.0f};
  // A list that scrolls, since the credits grow with every asset the game takes in.
  ui::ScrollArea& list = Widgets::CreateScrollArea(rect, "List");
  RectTransform& listRect = Widgets::RectOf(list.gameObject());
  listRect.Fill();
  listRect.offsetMin = glm::vec2(12.0f);
  listRect.offsetMax = glm::vec2(-12.0f);
  // The scroll area brings its own flow for the content, which is adjusted here; adding a second
  // one would leave two layouts on the same element.
  ui::FlowLayout& flow = *list.content->gameObject().GetComponent<ui::FlowLayout>();
  flow.fitText = true;
  flow.align = ui::FlowLayout::Align::Left;
  flow.spacing = {0.0f, 10.0f};
  flow.padding = {16.0f, 16.0f, 16.0f, 20.0f};
  int index = 0;
  // With no credits to read the list is simply empty, and the screen still has its title and way
  // back.
  for (const CreditsBlock& block : CreditsText(root.world().log())) {
    // The gap borrows the number of the heading after it without using it up: "Gap3" is followed
    // by "Heading3". The first block gets none, or the list would start with a blank strip.
    if (block.heading && index > 0) {
      // A section stands apart from the one before.
      Widgets::CreateElement(*list.content, "Gap" + std::to_string(index))
          .SetSizeDelta({0.0f, 12.0f});
    }
    // Headings and texts share one running number, raised here, so each name in the list is
    // unique.
    ui::Text& text = Widgets::CreateText(
        *list.content, (block.heading ? "Heading" : "Text") + std::to_string(index++), block.text,
        block.heading ? Theme::kButton : Theme::kBody,
        block.heading ? Theme::kSecondary : Theme::kInk);
    text.horizontal = ui::HorizontalAlign::Left;
    text.vertical = ui::VerticalAlign::Top;
    text.weight = block.heading ? ui::FontWeight::Bold : ui::FontWeight::Medium;
  }
}

void BuildComingSoon(GameObject& root, const std::string& backTo) {
  // Both editor scenes use this screen and differ only in where the back button leads.
  RectTransform& content = Screen(root, "EDITOR_MENU_TITLE", "Level editor", backTo);
  Widgets::RectOf(
      Label(content, "Text", "POPUP_COMING_SOON", "Coming soon!", Theme::kHeading, Theme::kInk)
          .gameObject())
      .Fill();
}

}  // namespace

void MenuScreens::Register(SceneRegistry& registry) {
  registry.Register(std::string(WorldScenes::kMenu), &BuildMenu);
  registry.Register(std::string(WorldScenes::kCredits), &BuildCredits);
  // Wrapped because a registered builder takes only the root, while this one also needs the scene
  // to go back to: the selector returns to the menu, the editor to the selector.
  registry.Register(std::string(WorldScenes::kEditorSelector), [](GameObject& root) {
    BuildComingSoon(root, std::string(WorldScenes::kMenu));
  });
  registry.Register(std::string(WorldScenes::kEditor), [](GameObject& root) {
    BuildComingSoon(root, std::string(WorldScenes::kEditorSelector));
  });
}

std::vector<UiScreenCatalogue::Screen> MenuScreens::Catalogue() {
  // An entry is a name, a builder and, where a state other than the first is wanted, a step run on
  // the built screen. Those steps look up the menu's components in the world, so they work only
  // after BuildMenu.
  std::vector<UiScreenCatalogue::Screen> screens{
      {std::string(WorldScenes::kMenu), &BuildMenu},
      {std::string(WorldScenes::kCredits), &BuildCredits},
      {std::string(WorldScenes::kEditorSelector),
       [](GameObject& root) { BuildComingSoon(root, std::string(WorldScenes::kMenu)); }},
      {"menu-settings", &BuildMenu,
       [](GameObject& root) {
         root.world().FindObjectOfType<SettingsScreen>()->ClickButton("open");
       }},
      {"menu-complete",
       [](GameObject& root) {
         // The campaign has to be completed before the menu is built, not in a later step, so that
         // the menu comes up with the finished progress.
         LevelSelectCatalogue::CompleteCampaign(root.world());
         BuildMenu(root);
       }},
      // A locked world's message over the worlds panel of a tall screen.
      {"menu-worlds-message", &BuildMenu,
       [](GameObject& root) {
         root.world().FindObjectOfType<MenusManager>()->SwapSceneTo(EnumMenus::FORESTLEVELS);
         PopUpDialogTimmer::Build(root).SetPopUpDialog("POPUP_UNLOCK_WORLDS", 30.0f, 0.6f, 0.0f);
       }},
      {"menu-reset", &BuildMenu,
       [](GameObject& root) {
         root.world().FindObjectOfType<Menus>()->doubleCheckResetCanvas->SetActive(true);
       }},
  };
  for (std::size_t i = 0; i < kMenuNames.size(); ++i) {
    // The main panel needs no entry of its own, since the plain menu scene in the list above
    // already shows it.
    if (static_cast<EnumMenus>(i) == EnumMenus::MAINMENU) {
      continue;
    }
    // The index is captured by value because the step runs after this loop has ended.
    screens.push_back({"menu-" + std::string(kMenuNames[i]), &BuildMenu, [i](GameObject& root) {
                         root.world().FindObjectOfType<MenusManager>()->SwapSceneTo(
                             static_cast<EnumMenus>(i));
                       }});
  }
  return screens;
}

}  // namespace jelly
