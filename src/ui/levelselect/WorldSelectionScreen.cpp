/*
 * Builds the selection screen of one world: a scrolling path of level buttons, a top bar, the
 * energy display, the ways to other modes and a hidden level panel. `Build` creates the elements
 * and wires them by pointers and listeners; the components then do the work. A press on a level
 * goes to `WorldsLevelsLoader`, which is given the panel, whose buttons call `LevelInfoCanvas`.
 * `UnlockLevels` sets the locked and unlocked states at its `Start`, and `LevelPath` lays the path
 * out through `onShape`. Listeners capture components by reference, so they depend on the screen's
 * objects staying alive.
 */
#include "ui/levelselect/WorldSelectionScreen.h"

#include <array>
#include <string>

#include "audio/AudioManagerExtended.h"
#include "audio/WorldMusic.h"
#include "challenges/CampaignStage.h"
#include "challenges/LevelInfoLogros.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderSettings.h"
#include "engine/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "flow/SceneControl.h"
#include "flow/SceneRegistry.h"
#include "flow/WorldScenes.h"
#include "localisation/Resources.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/ButtonFX.h"
#include "ui/EnergyScreens.h"
#include "ui/LocalisedWidgets.h"
#include "ui/Theme.h"
#include "ui/levelselect/HardCoopModeButtons.h"
#include "ui/levelselect/HorizontalScroll.h"
#include "ui/levelselect/LevelButtonAnimation.h"
#include "ui/levelselect/LevelInfoCanvas.h"
#include "ui/levelselect/LevelPath.h"
#include "ui/levelselect/LevelSelectCatalogue.h"
#include "ui/levelselect/LevelSelectWidgets.h"
#include "ui/levelselect/LevelVisiblity.h"
#include "ui/levelselect/OlderWorldScreens.h"
#include "ui/levelselect/ScaffoldingNewLevels.h"
#include "ui/levelselect/StarsCounter.h"
#include "ui/levelselect/UnlockHardLevels.h"
#include "ui/levelselect/UnlockLevels.h"
#include "ui/levelselect/WorldSelectLook.h"
#include "ui/levelselect/WorldsLevelsLoader.h"

namespace jelly {

namespace {

using ui::Widgets;
using W = LevelSelectWidgets;
constexpr int kPanelSortingOrder = 10;
constexpr glm::vec2 kEnergySize{300.0f, 76.0f};
constexpr float kModeWidth = 250.0f;
// The wide layout places the mode button to the left of the co-op button, so this width also sets
// how far it is moved: 240 + 16 = 256.
constexpr float kCoopWidth = 240.0f;
constexpr float kGap = 16.0f;

// A translation key and the English text that goes with it to `CreateTranslatedText`.
struct WorldTitle {
  const char* key;
  const char* authored;
};
// Indexed by `worldId % 3`, so a hard world has its normal twin's name: ids 1 and 4 both give Ice.
constexpr std::array<WorldTitle, 3> kTitles{{{"LEVELSELECT_WORLD_FOREST", "Forest"},
                                             {"LEVELSELECT_WORLD_ICE", "Ice"},
                                             {"LEVELSELECT_WORLD_DESERT", "Desert"}}};

// A burst of gold that grows and fades where a level opens.
ui::AnimationClip UnlockClip() {
  ui::AnimationClip clip;
  // The name comes from `LevelButtonAnimation`, the component that is handed the burst carrying
  // this clip.
  clip.name = LevelButtonAnimation::kClip;
  clip.length = 0.6f;
  // Both curves end with the clip at 0.6 seconds, so the ring is fully transparent by the time it
  // is largest. A change of length has to be made in the three places together.
  clip.Animate("", ui::AnimationClip::Property::Scale, {{0.0f, 0.5f}, {0.6f, 1.6f}});
  clip.Animate("", ui::AnimationClip::Property::Alpha, {{0.0f, 1.0f}, {0.6f, 0.0f}});
  return clip;
}

// The challenges and picture of every level the game ships; a level not made yet has none.
void AttachLevelInfo(GameObject& button, int worldId, int level, const Resources& resources) {
  // Stays at its defaults when there is no data folder, no file for the level or no stage read
  // from it.
  LevelLogros logros;
  const std::string name = CampaignStage::ResourceName(worldId, level);
  const std::optional<std::filesystem::path> root = resources.root();
  // The file is looked for first, so that a level without one does not reach `Load`, which is
  // given the log.
  if (root && std::filesystem::exists(*root / Resources::FileOf(name, ".json"))) {
    if (const std::optional<CampaignStage> stage =
            CampaignStage::Load(resources, worldId, level, button.world().log())) {
      logros = stage->data.logros;
    }
  }
  // Added whether or not a stage was found, so code that reads a level button's challenges finds
  // the component on each of them.
  button.AddComponent<LevelInfoLogros>(logros);
}

// Stacks a button from its face, a closed look on top, a group of three gems, the number and a
// burst ring. Both looks are built here whatever the player's progress; `LevelVisiblity` and
// `LevelButtonAnimation` are added at the end to switch between them.
ui::Button& LevelButton(ui::RectTransform& list, int worldId, int level,
                        const WorldSelectLook& look, HorizontalScroll& scroll,
                        const Resources& resources) {
  // The name carries data: `UnlockLevels` reads the level's number back from it to decide whether
  // the button is locked, so the number has to stay in a form that `LevelButtonName::Number`
  // understands.
  const std::string name =
      progress::UpdateWorldSaveProgres::GetScenePrefix(worldId) + "_" + std::to_string(level);
  ui::Button& button = Widgets::CreateButton(list, name, "frame_circle", look.face);
  // The cast is unchecked and relies on `CreateButton` giving the button an image as its target
  // graphic.
  auto& face = *static_cast<ui::Image*>(button.targetGraphic);
  face.shadow = true;
  ui::RectTransform& rect = W::Place(button.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     glm::vec2(WorldSelectionScreen::kButtonSize));
  ButtonFX::AddTo(button);

  // The closed look, the unlocked group and the gems take their names from `LevelVisiblity`, so
  // the two sides agree on them without a pointer being passed.
  ui::Image& voidLook =
      Widgets::CreateImage(rect, LevelVisiblity::kVoid, "frame_circle", look.locked);
  // The closed look covers the button's face; as no raycast target, it lets touches through to the
  // button.
  voidLook.raycastTarget = false;
  ui::RectTransform& voidRect = Widgets::RectOf(voidLook.gameObject());
  ui::Image& lock = W::Icon(voidRect, "Lock", "icon_lock", look.lockedInk, 40.0f);
  Widgets::RectOf(lock.gameObject()).SetAnchor({0.5f, 0.0f}).SetAnchoredPosition({0.0f, 34.0f});

  ui::RectTransform& unlock = Widgets::CreateElement(rect, LevelVisiblity::kUnlock);
  unlock.Fill();
  // The gems stand at x -44, 0 and 44, with the middle one 8 units lower than its neighbours, so
  // that they follow the round edge of the button.
  for (int i = 0; i < 3; ++i) {
    ui::Image& gem = W::Icon(unlock, LevelVisiblity::kGems[i], "star_empty", Theme::kWhite, 44.0f);
    Widgets::RectOf(gem.gameObject())
        .SetAnchor({0.5f, 0.0f})
        .SetAnchoredPosition({static_cast<float>(i - 1) * 44.0f, i == 1 ? -18.0f : -10.0f});
  }

  ui::Text& number =
      Widgets::CreateText(rect, "LevelNumber", std::to_string(level), Theme::kHeading, look.ink);
  number.weight = ui::FontWeight::Bold;
  ui::RectTransform& numberRect = Widgets::RectOf(number.gameObject());
  // Raises the bottom of the number's box, which moves the number up and away from the gems.
  numberRect.offsetMin = {0.0f, 18.0f};

  ui::Image& burst =
      W::Icon(rect, "UnlockIcon", "frame_ring", Theme::kGold, WorldSelectionScreen::kButtonSize);
  burst.gameObject().AddComponent<ui::Animator>().AddClip(UnlockClip());
  // Hidden from the start; the animation component below gets it as its `unlockIcon`.
  burst.gameObject().SetActive(false);

  LevelVisiblity& visibility = button.gameObject().AddComponent<LevelVisiblity>();
  visibility.levelNumber = &number;
  LevelButtonAnimation& animation = button.gameObject().AddComponent<LevelButtonAnimation>();
  // The icon here is the whole closed look, with its padlock as a child, not the padlock alone.
  animation.lockIcon = &voidLook.gameObject();
  animation.unlockIcon = &burst.gameObject();
  animation.scroll = &scroll;
  AttachLevelInfo(button.gameObject(), worldId, level, resources);
  return button;
}

// On a canvas of its own above the screen, so that focus moves among its buttons while shown.
LevelInfoCanvas& BuildLevelPanel(GameObject& root, const WorldSelectLook& look) {
  ui::Canvas& layer = Widgets::CreateCanvas(root.world(), "LevelInfoCanvas", kPanelSortingOrder);
  // Parenting the layer to the screen's root ties its life to the screen, although it is a canvas
  // of its own.
  layer.transform().SetParent(&root.transform());
  ui::Image& dim = Widgets::CreateImage(Widgets::RectOf(layer.gameObject()), "LevelInfo", "",
                                        {0.05f, 0.06f, 0.12f, 0.5f});
  ui::RectTransform& dimRect = Widgets::RectOf(dim.gameObject());
  // The dimming image fills the layer and is the parent of the panel, so the two appear and
  // disappear together.
  dimRect.Fill();
  LevelInfoCanvas& canvas = layer.gameObject().AddComponent<LevelInfoCanvas>();

  ui::Image& panel = Widgets::CreateImage(dimRect, "Panel", "frame_panel", Theme::kPanel);
  panel.shadow = true;
  ui::RectTransform& rect =
      W::Place(panel.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {640.0f, 540.0f});
  canvas.MenuCanvas = &rect;

  ui::Image& badge = Widgets::CreateImage(rect, "Badge", "frame_circle", look.face);
  badge.shadow = true;
  ui::RectTransform& badgeRect =
      W::Place(badge.gameObject(), {0.5f, 1.0f}, {0.5f, 0.5f}, glm::vec2(104.0f), {0.0f, 4.0f});
  ui::Text& number = Widgets::CreateText(badgeRect, "LevelNum", "1", Theme::kHeading, look.ink);
  number.weight = ui::FontWeight::Bold;
  canvas.LevelNumText = &number;

  ui::Text& title = LocalisedWidgets::CreateTranslatedText(rect, "Title", "LEVELSELECT_LEVEL",
                                                           "Level", Theme::kHeading, Theme::kInk);
  title.weight = ui::FontWeight::Bold;
  W::Place(title.gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {400.0f, 48.0f}, {0.0f, -60.0f});

  ui::Button& close = W::RoundButton(rect, "Close", "icon_close", Theme::kSecondary, 72.0f);
  W::Place(close.gameObject(), {1.0f, 1.0f}, {0.5f, 0.5f}, glm::vec2(72.0f), {-20.0f, -20.0f});
  // The listeners here and below hold the canvas component by reference. It sits on the layer
  // above these buttons in the hierarchy, so it lasts as long as they do.
  close.AddListener([&canvas](const std::string&) { canvas.Hide(); });

  ui::Image& frame = Widgets::CreateImage(rect, "PictureFrame", "frame_panel", look.skyBottom);
  ui::RectTransform& frameRect =
      W::Place(frame.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, glm::vec2(232.0f), {36.0f, -122.0f});
  // Created before the picture and left active, so the frame shows this icon while a level has no
  // picture to cover it.
  W::Icon(frameRect, "NoPicture", "icon_block_ground", look.rim, 120.0f);
  ui::RectTransform& pictureRect = Widgets::CreateElement(frameRect, "LevelImage");
  pictureRect.Fill();
  // Insets the picture by 8 on each side, which leaves 216 of the frame's 232 units and a visible
  // border.
  pictureRect.offsetMin = glm::vec2(8.0f);
  pictureRect.offsetMax = glm::vec2(-8.0f);
  ui::RawImage& picture = pictureRect.gameObject().AddComponent<ui::RawImage>();
  picture.raycastTarget = false;
  // Inactive until there is a picture to show, so that an empty image does not hide the icon
  // beneath.
  picture.gameObject().SetActive(false);
  canvas.LevelImage = &picture;

  // One row per star: finishing the level, then each challenge.
  ui::RectTransform& rows = Widgets::CreateElement(rect, "Challenges");
  rows.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}).SetPivot({0.0f, 1.0f});
  // The rows line up with the picture: their top is at -122 like the frame's, and 354 - 122 = 232
  // is the frame's height. The left edge at 296 is the frame's 36 + 232 plus a gap of 28, the same
  // as the right margin.
  rows.offsetMin = {296.0f, -354.0f};
  rows.offsetMax = {-28.0f, -122.0f};
  std::array<ui::Text*, 3> texts{};
  for (int i = 0; i < 3; ++i) {
    ui::RectTransform& row = Widgets::CreateElement(rows, "Row" + std::to_string(i + 1));
    // Splits the height into thirds from the top down: row 0 spans 2/3 to 1, row 1 spans 1/3 to
    // 2/3 and row 2 spans 0 to 1/3.
    row.SetAnchors({0.0f, 1.0f - (i + 1) / 3.0f}, {1.0f, 1.0f - i / 3.0f});
    ui::Image& star = W::Icon(row, "Star", "star_empty", Theme::kWhite, 52.0f);
    W::Place(star.gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, glm::vec2(52.0f));
    canvas.gemsContainer[static_cast<std::size_t>(i)] = &star;
    // The first row has the same text for every level, so it is translated here. The other two
    // start empty and are handed to the canvas as the first and second challenge.
    ui::Text& text = i == 0 ? LocalisedWidgets::CreateTranslatedText(
                                  row, "Text", "CHALLENGE_COMPLETE_LEVEL", "Complete the level",
                                  Theme::kBody, Theme::kInk)
                            : Widgets::CreateText(row, "Text", "", Theme::kBody, Theme::kInk);
    text.horizontal = ui::HorizontalAlign::Left;
    text.bestFit = true;
    // Lets a long challenge shrink to fit its row, though not below size 14.
    text.bestFitMinSize = 14.0f;
    // Starts the text after the 52-unit star and a gap of 12.
    Widgets::RectOf(text.gameObject()).offsetMin = {64.0f, 0.0f};
    texts[static_cast<std::size_t>(i)] = &text;
  }
  canvas.FirstLogroText = texts[1];
  canvas.SecondLogroText = texts[2];

  ui::Button& play =
      W::PillButton(rect, "Play", "LEVELSELECT_PLAY", "Play", Theme::kPrimary, 280.0f);
  // Shifted 60 to the right, the button spans -80 to 200 about the panel's middle. That leaves the
  // left side to the advert button, centred at -170 on the same base line.
  W::Place(play.gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {280.0f, Theme::kMinTarget},
           {60.0f, 36.0f});
  play.AddListener([&canvas](const std::string&) { canvas.PlayLevel(); });
  canvas.playButton = &play;

  ui::Button& video = W::RoundButton(rect, "Advert", "icon_video", Theme::kSecondary);
  ui::RectTransform& videoRect = W::Place(video.gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                          glm::vec2(Theme::kMinTarget), {-170.0f, 36.0f});
  video.AddListener([&canvas](const std::string&) { canvas.PlayAdvert(); });
  ui::Image& flash = W::Icon(videoRect, "EnergyFlash", "frame_ring", Theme::kGold, 112.0f);
  // The flash ring around the advert button starts hidden and is switched through the canvas's
  // `flashObject`.
  flash.gameObject().SetActive(false);
  canvas.flashObject = &flash.gameObject();

  // The layer is hidden last, after the canvas has received its pointers.
  layer.gameObject().SetActive(false);
  return canvas;
}

}  // namespace

// The three hard worlds share one piece of music; worlds 0 to 2 have one chosen by their id.
std::string_view WorldSelectionScreen::MusicOf(int worldId) {
  return worldId >= 3 ? AudioManagerExtended::kHardWorldsMusic : WorldMusic::OfMood(worldId);
}

// Builds the whole screen under `root` and returns its loader. `worldId` indexes `kSelection` near
// the end, so it must be one of that array's positions; `Register` passes no others. Components
// are created before the listeners that capture them, and `path.Apply` waits until the path's
// lists and its `onShape` are filled in.
WorldsLevelsLoader& WorldSelectionScreen::Build(GameObject& root, int worldId) {
  World& world = root.world();
  const WorldSelectLook look = WorldSelectLook::Of(worldId);
  const bool hard = worldId >= 3;

  ui::RectTransform& screen = W::Screen(root, look, "WorldSelectionCanvas");
  // Dereferenced without a test: `W::Screen` has to return the rect of an object that carries a
  // canvas.
  ui::Canvas& canvas = *screen.gameObject().GetComponent<ui::Canvas>();
  ui::RectTransform& safe = Widgets::CreateElement(screen, "Safe");
  // The margin is a fraction of the screen, taken off each side through the anchors, so it grows
  // and shrinks with the screen.
  safe.SetAnchors(glm::vec2(Theme::kSafeMargin), glm::vec2(1.0f - Theme::kSafeMargin));

  // The level path, full width so levels slide in from the screen's edges.
  ui::RectTransform& viewport = Widgets::CreateElement(screen, "LevelsViewport");
  viewport.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  viewport.gameObject().AddComponent<ui::RectMask>();
  ui::RectTransform& list = Widgets::CreateElement(viewport, "LevelsList");
  // Created before the group of levels, so the path comes earlier among the list's children than
  // the buttons it joins.
  ui::RectTransform& track = Widgets::CreateElement(list, "Path");
  LevelPath& path = viewport.gameObject().AddComponent<LevelPath>();
  // Starts at 1 because n levels have n - 1 steps between them.
  for (int step = 1; step < WorldScenes::kLevelsPerWorld; ++step) {
    ui::Image& piece = Widgets::CreateImage(track, "Step", "frame_bar", look.rim);
    piece.raycastTarget = false;
    piece.color.w = 0.55f;
    // The pieces have no size or place yet; `LevelPath` gets them through `track`, in the order of
    // the steps.
    path.track.push_back(
        &W::Place(piece.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, glm::vec2(0.0f)));
  }
  // The level buttons are the first children of their group (the mode buttons read the world
  // from the first one's name).
  ui::RectTransform& group = Widgets::CreateElement(list, "Levels");
  HorizontalScroll& scroll = viewport.gameObject().AddComponent<HorizontalScroll>();
  scroll.list = &list;
  scroll.leftLimit = 0.0f;
  path.scroll = &scroll;

  // Located once here and passed to each level button, which looks up its own challenges in it.
  const Resources resources = Resources::Locate(JELLY_DATA_DIR);
  std::vector<ui::Button*> levels;
  // Created ahead of the level buttons because their listeners capture it by reference.
  WorldsLevelsLoader& loader = canvas.gameObject().AddComponent<WorldsLevelsLoader>();
  for (int level = 1; level <= WorldScenes::kLevelsPerWorld; ++level) {
    ui::Button& button = LevelButton(group, worldId, level, look, scroll, resources);
    button.AddListener(
        [&loader, &button](const std::string&) { loader.LevelPressed(button.gameObject()); });
    // Two lists are filled in the order of the levels: the buttons for the loader and for the
    // first and last level below, and their rects for the path.
    levels.push_back(&button);
    path.levels.push_back(&Widgets::RectOf(button.gameObject()));
  }
  // Joins the group after the loop, which keeps the level buttons at the front of the group's
  // children.
  GameObject& modes = world.CreateObject("HardCoopModeButtons", &group.transform());
  HardCoopModeButtons& modeButtons = modes.AddComponent<HardCoopModeButtons>();

  // The top bar: back, the world's name, the stars.
  ui::Button& back = W::RoundButton(safe, "Back", "icon_back", Theme::kSecondary);
  W::Place(back.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, glm::vec2(Theme::kMinTarget));
  // The action is stored on the loader, and the button calls whatever is stored there when it is
  // pressed, so both share one way back.
  loader.back = [&world] {
    if (SceneControl* control = SceneControl::Existing(world)) {
      control->LoadAsyncAdditiveWithFade(WorldScenes::kMenu, SceneControl::kFadeDuration);
    }
  };
  back.AddListener([&loader](const std::string&) { loader.back(); });

  // This is not a template, so the branch must compile even in builds where the constant is false
  // and it does not run.
  if constexpr (OlderWorldScreens::kReachable) {
    // Developers reach the older maps under the way back.
    ui::Button& older = W::RoundButton(safe, std::string(OlderWorldScreens::kEntry), "icon_list",
                                       Theme::kSecondary);
    // Below the back button: down by one button's height and a gap of 16.
    W::Place(older.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, glm::vec2(Theme::kMinTarget),
             {0.0f, -(Theme::kMinTarget + kGap)});
    older.AddListener([&world, worldId](const std::string&) {
      if (SceneControl* control = SceneControl::Existing(world)) {
        control->LoadAsyncAdditiveWithFade(std::string(OlderWorldScreens::SceneFor(worldId)),
                                           SceneControl::kFadeDuration);
      }
    });
  }

  ui::Image& titlePill = Widgets::CreateImage(safe, "TitlePill", "frame_pill", Theme::kPanel);
  titlePill.shadow = true;
  ui::RectTransform& titleRect =
      W::Place(titlePill.gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {280.0f, Theme::kMinTarget});
  const WorldTitle& name = kTitles[static_cast<std::size_t>(worldId % 3)];
  ui::Text& title = LocalisedWidgets::CreateTranslatedText(
      titleRect, "Title", name.key, name.authored, Theme::kHeading, Theme::kInk);
  title.weight = ui::FontWeight::Bold;
  title.bestFit = true;
  title.bestFitMinSize = 18.0f;
  ui::RectTransform& titleText = Widgets::RectOf(title.gameObject());
  titleText.offsetMin = {24.0f, 6.0f};
  // In a hard world the title's box ends 34 below the pill's top instead of 6, which makes room
  // for the mode's caption above it.
  titleText.offsetMax = {-24.0f, hard ? -34.0f : -6.0f};
  if (hard) {
    ui::Text& mode = LocalisedWidgets::CreateTranslatedText(
        titleRect, "Mode", "LEVELSELECT_HARD_MODE", "Hard mode", Theme::kCaption, Theme::kInkSoft);
    mode.weight = ui::FontWeight::Bold;
    ui::RectTransform& modeRect = Widgets::RectOf(mode.gameObject());
    // The caption's box starts 50 above the pill's bottom and ends 4 below its top.
    modeRect.offsetMin = {24.0f, 50.0f};
    modeRect.offsetMax = {-24.0f, -4.0f};
  }

  ui::Image& starsPill = Widgets::CreateImage(safe, "StarsPill", "frame_pill", Theme::kPanel);
  starsPill.shadow = true;
  ui::RectTransform& starsRect =
      W::Place(starsPill.gameObject(), {1.0f, 1.0f}, {1.0f, 1.0f}, {168.0f, Theme::kMinTarget});
  ui::Image& star = W::Icon(starsRect, "Star", "star_gold", Theme::kWhite, 52.0f);
  Widgets::RectOf(star.gameObject())
      .SetAnchor({0.0f, 0.5f})
      .SetPivot({0.0f, 0.5f})
      .SetAnchoredPosition({16.0f, 0.0f});
  // "x0" is shown until `StarsCounter::Start` writes the real total.
  ui::Text& total = Widgets::CreateText(starsRect, "TotalStars", "x0", Theme::kButton, Theme::kInk);
  total.weight = ui::FontWeight::Bold;
  total.horizontal = ui::HorizontalAlign::Left;
  // Clears the star: 16 of margin, 52 of icon and a gap of 6.
  Widgets::RectOf(total.gameObject()).offsetMin = {74.0f, 0.0f};
  starsPill.gameObject().AddComponent<StarsCounter>().totalStarsText = &total;

  // The energy display, and the ways to the other modes.
  ui::RectTransform& energy = Widgets::CreateElement(safe, "EnergySlot");
  // Gets its size here but no place; `onShape` below sets the anchor, pivot and position.
  energy.SetSizeDelta(kEnergySize);
  EnergyScreens::BuildEnergyDisplay(energy, screen);
  ui::Button& coop =
      W::PillButton(safe, "Coop", "LEVELSELECT_COOP_MODE", "Co-op", Theme::kSecondary, kCoopWidth);
  coop.AddListener([&modeButtons](const std::string&) { modeButtons.GoToCoop(); });
  // Stays null on a hard screen, where `UnlockLevels` then has nothing to hide.
  GameObject* endWorld = nullptr;
  ui::Button& mode = hard ? W::PillButton(safe, "NormalMode", "LEVELSELECT_NORMAL_MODE",
                                          "Normal mode", Theme::kPrimary, kModeWidth)
                          : W::PillButton(safe, "HardMode", "LEVELSELECT_HARD_MODE", "Hard mode",
                                          Theme::kPrimary, kModeWidth);
  if (hard) {
    mode.AddListener([&modeButtons](const std::string&) { modeButtons.GoToNormal(); });
  } else {
    mode.AddListener([&modeButtons](const std::string&) { modeButtons.GoToHard(); });
    // Two conditions guard the hard mode. `UnlockHardLevels` makes the button pressable once this
    // world's last level is open, and `UnlockLevels`, which gets the button as `endWorld`, hides
    // it while world 2 is not completed.
    mode.interactable = false;
    UnlockHardLevels& opens = mode.gameObject().AddComponent<UnlockHardLevels>();
    // `back()` is the highest level, since the loop added them in ascending order; it needs at
    // least one level.
    opens.lastlevelButton = levels.back();
    opens.button = &mode;
    endWorld = &mode.gameObject();
  }
  ui::RectTransform& modeRect = Widgets::RectOf(mode.gameObject());
  // The co-op button keeps the bottom right corner in both shapes, so it is placed once, outside
  // `onShape`.
  W::Place(coop.gameObject(), {1.0f, 0.0f}, {1.0f, 0.0f}, {kCoopWidth, Theme::kMinTarget});
  // Wide: the path across the middle, energy bottom left, the modes bottom right. Tall: the
  // energy under the title, the path filling the height, the modes in the bottom corners.
  path.onShape = [&viewport, &energy, &modeRect](bool tall) {
    // The viewport is anchored to the screen's middle, so these are distances from it: 480 + 390 =
    // 870 units high when tall, 170 + 150 = 320 when wide. The captured names are references to
    // scene elements, so they stay usable after `Build` returns.
    viewport.offsetMin = {0.0f, tall ? -480.0f : -170.0f};
    viewport.offsetMax = {0.0f, tall ? 390.0f : 150.0f};
    if (tall) {
      energy.SetAnchor({0.5f, 1.0f}).SetPivot({0.5f, 1.0f});
      energy.SetAnchoredPosition({0.0f, -(Theme::kMinTarget + kGap)});
      // Anchor and pivot change together with the position in both branches, because the shape can
      // change back and each branch must undo the other completely.
      modeRect.SetAnchor({0.0f, 0.0f}).SetPivot({0.0f, 0.0f}).SetAnchoredPosition({0.0f, 0.0f});
    } else {
      energy.SetAnchor({0.0f, 0.0f}).SetPivot({0.0f, 0.0f}).SetAnchoredPosition({0.0f, 0.0f});
      modeRect.SetAnchor({1.0f, 0.0f}).SetPivot({1.0f, 0.0f});
      // Left of the co-op button: its width of 240 and the gap of 16 give -256.
      modeRect.SetAnchoredPosition({-(kCoopWidth + kGap), 0.0f});
    }
  };
  // Lays the screen out for the first time; `onShape`, `track` and `levels` have to be set by now.
  path.Apply();
  // A world the player has just opened pulses around its first level.
  if (worldId > 0) {
    ui::RectTransform& first = Widgets::RectOf(levels.front()->gameObject());
    ui::Image& pulse = W::Icon(first, "NewWorld", "frame_ring", Theme::kGold, kButtonSize * 1.3f);
    ScaffoldingNewLevels& scaffolding = pulse.gameObject().AddComponent<ScaffoldingNewLevels>();
    // The enum begins at world 1, so it is one less than the id: world 1 gives ICE, world 3 gives
    // HARD_FOREST.
    scaffolding.worldType = static_cast<ScaffoldingNewLevels::WorldEnum>(worldId - 1);
    scaffolding.picture = &pulse;
    // Moves the pulse to the front of the button's children, so the number and gems that follow
    // are drawn over it.
    pulse.transform().SetSiblingIndex(0);
  }

  LevelInfoCanvas& panel = BuildLevelPanel(root, look);
  loader.levelCanvas = &panel;
  loader.scroll = &scroll;
  loader.levels = levels;

  // Sits on the group because its `Start` looks for the level buttons among its own object's
  // children. That `Start` also reads the fields below, so it has to run after they are set.
  UnlockLevels& unlock = group.gameObject().AddComponent<UnlockLevels>();
  unlock.worldID = worldId;
  unlock.endWorld = endWorld;
  unlock.worldMusic = std::string(MusicOf(worldId));
  unlock.scroll = &scroll;
  unlock.sceneName = std::string(WorldScenes::kSelection[static_cast<std::size_t>(worldId)]);
  return loader;
}

// Registers a builder for each selection scene; a scene's position in `kSelection` is its world's
// id.
void WorldSelectionScreen::Register(SceneRegistry& registry) {
  for (int id = 0; id < static_cast<int>(WorldScenes::kSelection.size()); ++id) {
    // `id` is captured by value, since the loop variable is gone when the registry calls the
    // builder.
    registry.Register(std::string(WorldScenes::kSelection[static_cast<std::size_t>(id)]),
                      [id](GameObject& root) { Build(root, id); });
  }
  registry.Register(std::string(LevelSelectCatalogue::kPanelScene),
                    &LevelSelectCatalogue::BuildPanel);
  if constexpr (OlderWorldScreens::kReachable) {
    OlderWorldScreens::Register(registry);
  }
}

}  // namespace jelly
