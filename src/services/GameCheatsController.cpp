/*
 * Keeps a holder with one bare object per shortcut and turns the active ones into a DeveloperPanel
 * for the overlay. Two switches must both be on: ShowHolder activates the holder, and
 * SwitchCheatsPanel, reached by F12, flips the shortcut objects. A chosen action calls back into
 * the controller, which changes the campaign or the energy; the campaign cheats save before they
 * reload a world screen. The shortcut table and cheatsButtons are paired by index, so their orders
 * must match.
 */
#include "services/GameCheatsController.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/InputManager.h"
#include "energy/EnergyFileManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/UiSystem.h"
#include "flow/SceneControl.h"
#include "flow/SceneManager.h"
#include "flow/WorldScenes.h"
#include "localisation/LanguageManager.h"
#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

namespace {

using progress::UpdateWorldSaveProgres;

// One cheat: the name of its scene object, the key of its label, the English to fall back on, and
// the method to run.
struct Shortcut {
  const char* name;
  const char* key;
  const char* english;
  void (GameCheatsController::*run)();
};

constexpr std::array<Shortcut, 3> kShortcuts{{
    {"UnlockAll", "CHEATS_UNLOCK_ALL", "Unlock all levels", &GameCheatsController::UnlockAllLevels},
    {"AddEnergy", "CHEATS_ADD_ENERGY", "+1 energy", &GameCheatsController::AddEnergyCheat},
    {"ResetProgress", "CHEATS_RESET_PROGRESS", "Reset progress",
     &GameCheatsController::ResetProgressCheat},
}};

// Falls back to `english` when the world has no LanguageManager, when that is not opened yet, or
// when the key gives an empty text.
std::string Translated(World& world, const char* key, const char* english) {
  const LanguageManager* language = LanguageManager::Find(world);
  std::string text = language != nullptr && language->opened ? language->getString(key) : "";
  return text.empty() ? english : text;
}

// The controls the interface shows, in the overlay's pixels (y downwards).
std::vector<DeveloperPanel::Area> ShownControls(World& world) {
  std::vector<DeveloperPanel::Area> areas;
  const float height = static_cast<float>(world.screenSize().y);
  for (const ui::Rect& hit : ui::UiSystem::Of(world).ControlAreas()) {
    // The interface measures y upwards and the overlay downwards, so the rectangle's top, max.y,
    // becomes the new minimum. On a screen 1080 high, y from 100 to 180 becomes 900 to 980.
    areas.push_back({{hit.min.x, height - hit.max.y}, {hit.max.x, height - hit.min.y}});
  }
  return areas;
}

}  // namespace

GameCheatsController& GameCheatsController::Build(GameObject& parent) {
  World& world = parent.world();
  GameObject& object = world.CreateObject("GameCheats", &parent.transform());
  GameObject& holder = world.CreateObject("CheatsHolder", &object.transform());
  GameCheatsController& cheats = object.AddComponent<GameCheatsController>();
  cheats.cheatsHolder = &holder;
  for (const Shortcut& shortcut : kShortcuts) {
    GameObject& button = world.CreateObject(shortcut.name, &holder.transform());
    button.SetActive(false);
    cheats.cheatsButtons.push_back(&button);
  }
  // Hidden here as well as in Awake, so the result does not depend on when Awake runs.
  holder.SetActive(false);
  return cheats;
}

void GameCheatsController::Awake() {
  if (cheatsHolder != nullptr) {
    cheatsHolder->SetActive(false);
  }
}

void GameCheatsController::Update(float) {
  // The holder must be active together with its parents, so F12 does nothing while it is hidden.
  if (cheatsHolder != nullptr && cheatsHolder->activeInHierarchy() &&
      InputManager::Of(world()).GetKeyDown(Key::F12)) {
    SwitchCheatsPanel();
  }
}

void GameCheatsController::ShowHolder() {
  if (cheatsHolder != nullptr) {
    cheatsHolder->SetActive(true);
  }
}

void GameCheatsController::SwitchCheatsPanel() {
  cheatsPanelOpen = !cheatsPanelOpen;
  for (GameObject* button : cheatsButtons) {
    if (button != nullptr) {
      button->SetActive(cheatsPanelOpen);
    }
  }
}

void GameCheatsController::UnlockAllLevels() {
  World& game = world();
  // A reference, so the edits below reach the live campaign and not a copy.
  auto& campaign = UpdateWorldSaveProgres::campaignProgress(game);
  for (progress::World& w : campaign.worldsList) {
    w.lastLevel = progress::World::kLevels;
    campaign.lastLevelUnlocked += progress::World::kLevels;
    for (progress::World::LevelStars& stars : w.unlockedStars) {
      stars = {true, true, true};
    }
    UpdateWorldSaveProgres::SaveCampaignProgress(game);
  }
  UpdateWorldSaveProgres::SaveCampaignProgress(game);
  // Stays in memory until the next write.
  --campaign.lastLevelUnlocked;
  ReopenWorldScreen();
}

void GameCheatsController::AddEnergyCheat() {
  EnergyFileManager::AddEnergy(world(), 1);
}

void GameCheatsController::ResetProgressCheat() {
  World& game = world();
  // The old file goes first, then fresh progress is started and saved, so that the reload at the
  // end draws the new campaign.
  UpdateWorldSaveProgres::DeleteCampaignProgressFile(game);
  UpdateWorldSaveProgres::StartNewCampaignProgress(game);
  UpdateWorldSaveProgres::SaveCampaignProgress(game);
  ReopenWorldScreen();
}

void GameCheatsController::ReopenWorldScreen() {
  World& game = world();
  const std::string& active = SceneManager::Of(game).activeScene();
  const auto& screens = WorldScenes::kSelection;
  if (std::find(screens.begin(), screens.end(), active) == screens.end()) {
    return;
  }
  if (SceneControl* control = SceneControl::Existing(game)) {
    control->LoadAsyncAdditiveWithFade(active, SceneControl::kFadeDuration);
  }
}

std::optional<DeveloperPanel> GameCheatsController::Panel() {
  if (cheatsHolder == nullptr || !cheatsHolder->activeInHierarchy() || !cheatsPanelOpen) {
    return std::nullopt;
  }
  DeveloperPanel panel;
  World& game = world();
  panel.title = Translated(game, "CHEATS_TITLE", "Developer cheats");
  // Stops at the shorter of the two lists. A null or hidden object is skipped without shifting the
  // pairing: with the second one hidden, the actions are UnlockAll and ResetProgress.
  for (std::size_t i = 0; i < kShortcuts.size() && i < cheatsButtons.size(); ++i) {
    if (cheatsButtons[i] == nullptr || !cheatsButtons[i]->activeSelf()) {
      continue;
    }
    const Shortcut& shortcut = kShortcuts[i];
    // The action keeps `this`, so it must not run once the controller is gone.
    panel.actions.push_back({Translated(game, shortcut.key, shortcut.english),
                             [this, run = shortcut.run] { (this->*run)(); }});
  }
  panel.keepClear = ShownControls(game);
  return panel;
}

}  // namespace jelly
