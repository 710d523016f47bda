/*
 * Pairs screen names with builder functions that fill an empty root object. All but the gallery
 * first lay down a camera and canvas, then call the real screen's own build function and switch
 * off or fill in parts of what it made. The level screens share one sample stage, so their
 * challenge texts and results have to agree with it. Some entries build on others: the help screen
 * is the pause screen with one more panel opened, and the no-energy screen changes the world's
 * energy state before building the ordinary level-complete screen.
 */
#include "ui/UiScreenCatalogue.h"

#include "challenges/CheckStarsLevel.h"
#include "challenges/LevelChallenges.h"
#include "energy/EnergyTimer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "localisation/Message.h"
#include "ui/InGamePauseLogros.h"
#include "ui/LevelComplete.h"
#include "ui/LevelScreens.h"
#include "ui/LocalisedWidgets.h"
#include "ui/PopUpDialogTimmer.h"
#include "ui/ShowButtons.h"
#include "ui/UiGallery.h"

namespace jelly {

namespace {

// A sky-coloured backdrop like the menus', with a canvas over it.
ui::RectTransform& Backdrop(GameObject& root) {
  World& world = root.world();
  GameObject& camera = world.CreateObject("Main Camera", &root.transform());
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>().SetBackgroundColor({0.56f, 0.76f, 0.86f, 1.0f});
  ui::Canvas& canvas = ui::Widgets::CreateCanvas(world, "Canvas");
  // The canvas is created without a parent, so it is hung under the root here to belong to the
  // screen as the camera does.
  canvas.transform().SetParent(&root.transform());
  return ui::Widgets::RectOf(canvas.gameObject());
}

// A level's stage data with its longest tip and two challenges.
const LevelChallenges& SampleStage() {
  // Filled once on first use and kept for the whole run, so the pointers to it that the builders
  // pass on stay valid.
  static const LevelChallenges stage = [] {
    LevelChallenges data;
    data.tipList = {"TIP_TELEPORTS"};
    data.enableTips = {true};
    data.logros.firstLogroType = LevelLogros::LogrosType::MOVEMENTS;
    data.logros.firstLogroValue = 12;
    data.logros.secondLogroType = LevelLogros::LogrosType::CAMERA_MOVEMENTS_LESS;
    data.logros.secondLogroValue = 2;
    return data;
  }();
  return stage;
}

// The pause panel and the menu's buttons shown at once, without the menu's pop-in.
void LevelPause(GameObject& root) {
  Backdrop(root);
  root.world()
      .CreateObject("Stars", &root.transform())
      .AddComponent<CheckStarsLevel>(SampleStage().logros);
  // The build makes the level-complete part too, so it is hidden to leave the pause view alone.
  // The last argument is false here and true for the intro screen.
  LevelScreens::Build(root, nullptr, &SampleStage(), false).levelComplete->SetActive(false);
  ShowButtons* menu = root.world().FindObjectOfType<ShowButtons>();
  // The panel is reached through the menu component, so this reference has to be taken before that
  // component is destroyed on the next line.
  InGamePauseLogros& pause = *menu->pausePanel;
  root.world().DestroyComponent(*menu);
  pause.UpdateLogrosText();
  pause.UpdateStars();
}

// The level-complete screen after a run, its result line shown.
void LevelCompleteScreen(GameObject& root) {
  Backdrop(root);
  LevelScreens::Build(root, nullptr, &SampleStage(), false).hud->SetActive(false);
  LevelComplete* complete = root.world().FindObjectOfType<LevelComplete>();
  complete->SetLevelNum("forestlevels_24");
  // The 12 matches the sample stage's first challenge, 12 movements; change both together.
  complete->SetFirstLogroResult("12 / 12");
}

}  // namespace

void UiScreenCatalogue::EmptyEnergy(World& world) {
  // The next unit's time and the countdown text both come from the same seven minutes, and one
  // reading of the clock serves the energy stamp and the deadline, so the displays can't disagree.
  EnergyTimer::State& state = EnergyTimer::state(world);
  const JsonDateTime now = JsonDateTime::Now(world);
  state.actualEnergy = Energy(now, 0);
  state.actualEnergy.nextEnergyTime = now.AddMinutes(7).value;
  state.timerText = EnergyTimer::FormatCountdown(7 * JsonDateTime::kTicksPerMinute);
  state.loaded = true;
}

const std::vector<UiScreenCatalogue::Screen>& UiScreenCatalogue::Screens() {
  // Entries give only a name and a builder, which leaves `shown` empty. The list is made on the
  // first call and the returned reference stays valid afterwards.
  static const std::vector<Screen> screens{
      {UiGallery::kSceneName, &UiGallery::Build},
      {"message-panel",
       [](GameObject& root) {
         LocalisedWidgets::CreateMessagePanel(Backdrop(root))
             .ChangeMultiLanguageMessage("EDITOR_INFO_RAMP");
       }},
      {"pop-up",
       [](GameObject& root) {
         Backdrop(root);
         // The longest of the pop-ups, fitted to its box as the world buttons show it.
         PopUpDialogTimmer::Build(root).SetPopUpDialog("POPUP_UNLOCK_WORLDS", 30.0f, 0.6f, 0.0f);
       }},
      {"pop-up-sized",
       [](GameObject& root) {
         Backdrop(root);
         // Thirty seconds, against three for the level-select pop-ups, keeps the message up while
         // it is looked at. The 24 is the text size the co-op button uses for this same message.
         PopUpDialogTimmer::Build(root).SetPopUpDialog("POPUP_COMING_SOON", 30.0f, 0.6f, 24.0f);
       }},
      {"level-intro",
       [](GameObject& root) {
         Backdrop(root);
         LevelScreens::Build(root, nullptr, &SampleStage(), true).levelComplete->SetActive(false);
       }},
      {"level-pause", &LevelPause},
      // The controls, opened from the pause menu's hint button.
      {"level-help",
       [](GameObject& root) {
         // This has to come first, as it builds the objects searched below.
         LevelPause(root);
         // Shut, so looked for among every object.
         for (GameObject* object : root.world().AllObjects()) {
           if (object->name() == "HelpPanel") {
             object->SetActive(true);
           }
         }
       }},
      {"level-complete", &LevelCompleteScreen},
      {"level-complete-no-energy",
       [](GameObject& root) {
         // Set before the screen is built, so that anything reading the energy during the build
         // already finds it empty.
         EmptyEnergy(root.world());
         LevelCompleteScreen(root);
       }},
  };
  return screens;
}

}  // namespace jelly
