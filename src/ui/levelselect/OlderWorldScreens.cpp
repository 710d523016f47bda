/*
 * Builds one scrolling map of three worlds, normal or hard. `Build` makes a clipped content
 * column, gives each world a group of level buttons and a title, adds an unlock window for the
 * second and third, and hands the same worlds in the same order to `LevelTracker`,
 * `MenuWorldSelect` and `Limiter`. The level buttons start closed; a press on an open one stores
 * the level's name in the settings and loads the scene of that name. Listeners hold references to
 * the world and to components, so those must outlive the buttons.
 */
#include "ui/levelselect/OlderWorldScreens.h"

#include <array>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "flow/SceneControl.h"
#include "flow/SceneRegistry.h"
#include "flow/WorldScenes.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/ButtonFX.h"
#include "ui/EnergyScreens.h"
#include "ui/Theme.h"
#include "ui/levelselect/LevelSelectWidgets.h"
#include "ui/levelselect/LevelStarsManager.h"
#include "ui/levelselect/LevelTracker.h"
#include "ui/levelselect/Limiter.h"
#include "ui/levelselect/MenuWorldSelect.h"
#include "ui/levelselect/UnlockIce.h"
#include "ui/levelselect/WorldSelectLook.h"

namespace jelly {

namespace {

using progress::UpdateWorldSaveProgres;
using ui::Widgets;
using W = LevelSelectWidgets;

// Buttons are centred on their places, so 112 units leave gaps of 38 between columns 150 apart and
// 28 between rows 140 apart.
constexpr float kButtonSize = 112.0f;
// Height of the first row's centres above the bottom of their world's part.
constexpr float kFirstRow = 100.0f;
// The map's ends: the first level this far above the screen's bottom, and this much of the
// world above the limit in sight.
constexpr float kOffsetDown = 160.0f;
constexpr float kOffsetUp = 300.0f;
// Indexed by a world's position on the map, 0 to 2, not by its id, so the normal and hard maps
// share these names.
constexpr std::array<const char*, 3> kWorldTitles{"Forest", "Ice", "Desert"};

// Without a `SceneControl` in the world nothing is loaded and the map stays on screen.
void Load(World& world, const std::string& scene) {
  if (SceneControl* control = SceneControl::Existing(world)) {
    control->LoadAsyncAdditiveWithFade(scene, SceneControl::kFadeDuration);
  }
}

// A level's place in its world's part of the map: rows of four from the bottom, each row
// walked the other way from the one below.
glm::vec2 LevelPlace(int level) {
  // Levels count from 1, hence the subtraction. Level 4 is row 0, column 3; level 5 is row 1,
  // column 0, which the odd row turns into column 3, so it sits right above level 4.
  const int row = (level - 1) / OlderWorldScreens::kColumns;
  int column = (level - 1) % OlderWorldScreens::kColumns;
  if (row % 2 == 1) {
    column = OlderWorldScreens::kColumns - 1 - column;
  }
  // Columns spread evenly about the centre: with four the middle is 1.5, so column 0 lands at -225
  // and column 3 at 225. Level 6 is in row 1 at column 2, which gives (75, 240).
  const float middle = static_cast<float>(OlderWorldScreens::kColumns - 1) * 0.5f;
  return {(static_cast<float>(column) - middle) * OlderWorldScreens::kColumnWidth,
          kFirstRow + static_cast<float>(row) * OlderWorldScreens::kRowHeight};
}

ui::Button& LevelButton(ui::RectTransform& group, const std::string& prefix, int level,
                        const WorldSelectLook& look) {
  // This one string is the button's object name, the value stored as the last level and the scene
  // to load, so its format can't change for one use alone.
  const std::string name = prefix + "_" + std::to_string(level);
  ui::Button& button = Widgets::CreateButton(group, name, "frame_circle", look.face);
  // Closed at first. For a world behind a window, `UnlockIce::Unlock` opens the first level.
  button.interactable = false;
  ui::RectTransform& rect = W::Place(button.gameObject(), {0.5f, 0.0f}, {0.5f, 0.5f},
                                     glm::vec2(kButtonSize), LevelPlace(level));
  ButtonFX::AddTo(button);
  ui::Text& number =
      Widgets::CreateText(rect, "LevelNumber", std::to_string(level), Theme::kButton, look.ink);
  number.weight = ui::FontWeight::Bold;
  Widgets::RectOf(number.gameObject()).offsetMin = {0.0f, 14.0f};
  LevelStarsManager& stars = button.gameObject().AddComponent<LevelStarsManager>();
  for (std::size_t i = 0; i < 3; ++i) {
    // The three stars stand 32 apart about the button's middle, at x -32, 0 and 32, and fill
    // `starsList` from left to right.
    ui::Image& star =
        W::Icon(rect, "Gem0" + std::to_string(i + 1), "star_empty", Theme::kWhite, 32.0f);
    Widgets::RectOf(star.gameObject())
        .SetAnchor({0.5f, 0.0f})
        .SetAnchoredPosition({(static_cast<float>(i) - 1.0f) * 32.0f, 24.0f});
    stars.starsList[i] = &star;
  }
  World& world = group.world();
  // `name` is local to this function, so the listener takes a copy of it.
  button.AddListener([&world, name](const std::string&) {
    // The level is stored before the load begins; missing settings skip the storing but not the
    // load.
    if (Settings* settings = world.context().Get<PlatformServices>().settings) {
      settings->SetString(UpdateWorldSaveProgres::kLastLevelSetting, name);
    }
    Load(world, name);
  });
  return button;
}

// The window over a world the player has not opened in the older store.
void UnlockWindow(ui::RectTransform& decor, int worldId, ui::Button& firstButton,
                  const WorldSelectLook& look) {
  // `UnlockIce::Start` finds its world by cutting the panel's name at the first '_', so the part
  // before the short name must hold no other underscore.
  const std::string shortName = UpdateWorldSaveProgres::GetWorldName(worldId);
  ui::Image& panel =
      Widgets::CreateImage(decor, "Unlock_" + shortName, "frame_panel", Theme::kPanel);
  panel.shadow = true;
  // The pivot is on the panel's bottom edge, and 100 - 56 = 44 sets it level with the lower edge
  // of the first row of buttons; the panel then reaches up to 344.
  ui::RectTransform& rect = W::Place(panel.gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                     {520.0f, 300.0f}, {0.0f, kFirstRow - kButtonSize * 0.5f});
  ui::Image& lock = W::Icon(rect, "Lock", "icon_lock", look.lockedInk, 64.0f);
  Widgets::RectOf(lock.gameObject()).SetAnchor({0.5f, 1.0f}).SetAnchoredPosition({0.0f, -56.0f});
  ui::Text& text = Widgets::CreateText(rect, "Text", "30 stars in the world before open it",
                                       Theme::kBody, Theme::kInk);
  text.bestFit = true;
  ui::RectTransform& textRect = Widgets::RectOf(text.gameObject());
  textRect.offsetMin = {24.0f, 120.0f};
  textRect.offsetMax = {-24.0f, -100.0f};
  ui::Button& open = W::RoundButton(rect, "UnlockButton", "icon_check", Theme::kPrimary);
  W::Place(open.gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, glm::vec2(Theme::kMinTarget),
           {0.0f, 24.0f});
  UnlockIce& unlock = panel.gameObject().AddComponent<UnlockIce>();
  unlock.button = &open;
  // The window is the same object that carries the component, so hiding it takes the unlock button
  // away with it.
  unlock.window = &panel.gameObject();
  unlock.firstButton = &firstButton;
  open.AddListener([&unlock](const std::string&) { unlock.Unlock(); });
}

}  // namespace

// Ids 0 to 2 lead to the normal map and higher ones to the hard map, the same split as
// `firstWorld` in `Build`.
std::string_view OlderWorldScreens::SceneFor(int worldId) {
  return worldId >= 3 ? Limiter::kHardWorlds : Limiter::kNormalWorlds;
}

void OlderWorldScreens::Build(GameObject& root, bool hard) {
  World& world = root.world();
  const int firstWorld = hard ? 3 : 0;
  // The screen as a whole takes the look of the map's first world; the buttons take their own
  // world's look in the loop.
  const WorldSelectLook look = WorldSelectLook::Of(firstWorld);
  ui::RectTransform& screen = W::Screen(root, look, "WorldsMapCanvas");
  ui::RectTransform& map = Widgets::CreateElement(screen, "Map");
  map.Fill();
  map.gameObject().AddComponent<ui::RectMask>();
  ui::RectTransform& content = Widgets::CreateElement(map, "Content");

  // The worlds from the bottom up, each a group of its level buttons named by its levels'
  // prefix, with its name and window beside the group; a marker on top of each for the limit.
  LevelTracker& tracker =
      root.world().CreateObject("LevelTracker", &root.transform()).AddComponent<LevelTracker>();
  Limiter& limiter = world.CreateObject("Limiter", &root.transform()).AddComponent<Limiter>();
  MenuWorldSelect& scroll = map.gameObject().AddComponent<MenuWorldSelect>();
  scroll.content = &content;
  scroll.limiter = &limiter;
  // These replace the component's defaults of 500 and 600.
  scroll.offsetDown = kOffsetDown;
  scroll.offsetUp = kOffsetUp;
  for (int i = 0; i < 3; ++i) {
    const int worldId = firstWorld + i;
    const WorldSelectLook worldLook = WorldSelectLook::Of(worldId);
    // The worlds start at 0, 1040 and 2080. The group and its decor have no size and share this
    // origin, so places inside both count from the world's bottom.
    const float bottom = static_cast<float>(i) * kWorldHeight;
    const std::string prefix = UpdateWorldSaveProgres::GetScenePrefix(worldId);
    ui::RectTransform& group =
        W::Place(Widgets::CreateElement(content, prefix).gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                 glm::vec2(0.0f), {0.0f, bottom});
    ui::RectTransform& decor =
        W::Place(Widgets::CreateElement(content, prefix + "_decor").gameObject(), {0.5f, 0.5f},
                 {0.5f, 0.5f}, glm::vec2(0.0f), {0.0f, bottom});
    std::vector<ui::Button*> buttons;
    for (int level = 1; level <= WorldScenes::kLevelsPerWorld; ++level) {
      buttons.push_back(&LevelButton(group, prefix, level, worldLook));
    }
    ui::Text& name = Widgets::CreateText(decor, "WorldName",
                                         std::string(kWorldTitles[i]) + (hard ? " (hard)" : ""),
                                         Theme::kHeading, Theme::kWhite);
    name.weight = ui::FontWeight::Bold;
    W::Place(name.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {500.0f, 60.0f},
             {0.0f, kWorldHeight - 110.0f});
    // The map's first world has no window, as no world on this map comes before it.
    if (i > 0) {
      UnlockWindow(decor, worldId, *buttons.front(), worldLook);
    }
    // The tracker, the scroll and the limiter each gain one entry per pass, so the same index
    // means the same world in the three lists.
    tracker.LevelsContainers.push_back(&group.gameObject());
    scroll.worldsList.push_back(&group);
    GameObject& marker = world.CreateObject("LastLevel_" + prefix, &root.transform());
    // The marker stands where the next world begins: 1040 for the first world, 2080 for the
    // second.
    marker.transform().SetPosition({0.0f, bottom + kWorldHeight, 0.0f});
    limiter.lastLevelsList.push_back(&marker.transform());
  }

  ui::RectTransform& safe = Widgets::CreateElement(screen, "Safe");
  safe.SetAnchors(glm::vec2(Theme::kSafeMargin), glm::vec2(1.0f - Theme::kSafeMargin));
  ui::Button& back = W::RoundButton(safe, "Back", "icon_back", Theme::kSecondary);
  W::Place(back.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, glm::vec2(Theme::kMinTarget));
  // The way back leads to the selection screen of the map's first world, id 0 or 3, whichever
  // world's screen the player came from.
  back.AddListener([&world, firstWorld](const std::string&) {
    Load(world, std::string(WorldScenes::kSelection[static_cast<std::size_t>(firstWorld)]));
  });
  ui::RectTransform& energy = Widgets::CreateElement(safe, "EnergySlot");
  W::Place(energy.gameObject(), {1.0f, 1.0f}, {1.0f, 1.0f}, {300.0f, 76.0f});
  EnergyScreens::BuildEnergyDisplay(energy, screen);
  // The search has to follow `BuildEnergyDisplay`, which is given the screen to build on. When no
  // such child is found, `energyCanvas` stays null.
  if (Transform* recovery = screen.transform().Find("EnergyRecovery")) {
    scroll.energyCanvas = &recovery->gameObject();
  }
}

// Nothing is built here: the registry receives a function for each scene name, and the flag in it
// picks the worlds.
void OlderWorldScreens::Register(SceneRegistry& registry) {
  registry.Register(std::string(Limiter::kNormalWorlds),
                    [](GameObject& root) { Build(root, false); });
  registry.Register(std::string(Limiter::kHardWorlds), [](GameObject& root) { Build(root, true); });
}

}  // namespace jelly
