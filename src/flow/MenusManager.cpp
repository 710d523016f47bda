/*
 * Shows one main-menu panel at a time and remembers the way back. SwapSceneTo pushes the current
 * panel on listLastMenus and shows the next; BackMenu shows the last one pushed and pops it.
 * loadedMenu names the panel on show, and the stack holds the earlier ones. The exit confirmation
 * stands outside this: BackMenu shows it over the main panel without changing loadedMenu or the
 * stack.
 */
#include "flow/MenusManager.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/InputManager.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/SceneControl.h"
#include "platform/DeviceActions.h"
#include "platform/PlatformServices.h"

namespace jelly {

// Brings the panels to a known state whatever the scene left active. The back button goes off
// because the main panel has nothing to return to.
void MenusManager::Start() {
  listLastMenus.clear();
  loadedMenu = EnumMenus::MAINMENU;
  for (std::size_t i = 0; i < menus.size(); ++i) {
    Show(static_cast<EnumMenus>(i), false);
  }
  Show(EnumMenus::MAINMENU, true);
  SetBackButton(false);
}

void MenusManager::Update(float /*dt*/) {
  if (InputManager::Of(world()).BackButtonPressed()) {
    BackMenu();
  }
}

void MenusManager::ClickButton(const std::string& button) {
  // Button names do not all match the enum's: "worlds" opens FORESTLEVELS.
  static const std::map<std::string, EnumMenus, std::less<>> kPanels{
      {"mainmenu", EnumMenus::MAINMENU},       {"worlds", EnumMenus::FORESTLEVELS},
      {"comunity", EnumMenus::COMUNITY},       {"store", EnumMenus::STORE},
      {"leveleditor", EnumMenus::LEVELEDITOR}, {"challenges", EnumMenus::CHALLENGES},
      {"online", EnumMenus::ONLINE},           {"profile", EnumMenus::PROFILE}};
  if (button == "back") {
    BackMenu();
    return;
  }
  if (const auto panel = kPanels.find(button); panel != kPanels.end()) {
    SwapSceneTo(panel->second);
    return;
  }
  // Any other button names a sub-screen of the panel shown: MAINMENU and "credits" give
  // "mainmenu_credits".
  std::string scene(kMenuNames[static_cast<std::size_t>(loadedMenu)]);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(scene.begin(), scene.end(), scene.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  SceneControl::Instance(world()).LoadAsyncAdditiveWithFade(scene + "_" + button,
                                                            SceneControl::kFadeDuration);
}

void MenusManager::SwapSceneTo(EnumMenus scene) {
  // Leaving the main panel is what turns the back button on; between other panels it is on
  // already.
  if (loadedMenu == EnumMenus::MAINMENU) {
    SetBackButton(true);
  }
  // Going from MAINMENU to STORE to PROFILE leaves {MAINMENU, STORE}; back then shows STORE, and
  // back again MAINMENU.
  listLastMenus.push_back(loadedMenu);
  // Hiding comes before showing, so a swap to the panel already loaded leaves it visible, though
  // it is pushed once more.
  Show(loadedMenu, false);
  Show(scene, true);
  loadedMenu = scene;
}

void MenusManager::BackMenu() {
  // A second press while the confirmation is up merely shows it again; HideCheckout closes it.
  if (loadedMenu == EnumMenus::MAINMENU) {
    Show(EnumMenus::CHECKOUT, true);
    return;
  }
  Show(loadedMenu, false);
  // A stack emptied by hand still leads home.
  const EnumMenus previous = listLastMenus.empty() ? EnumMenus::MAINMENU : listLastMenus.back();
  Show(previous, true);
  loadedMenu = previous;
  if (previous == EnumMenus::MAINMENU) {
    SetBackButton(false);
  }
  if (!listLastMenus.empty()) {
    listLastMenus.pop_back();
  }
}

void MenusManager::HideCheckout() {
  Show(EnumMenus::CHECKOUT, false);
}

void MenusManager::ExitApplication() {
  QuitApplication(world());
}

void MenusManager::QuitApplication(World& world) {
  // Without device actions this does nothing and the game runs on.
  if (DeviceActions* device = world.context().Get<PlatformServices>().actions) {
    device->Quit();
  }
}

std::vector<std::string> MenusManager::ShownPanels() const {
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < menus.size(); ++i) {
    // Reads the objects' own active flags instead of loadedMenu, so it reports what is really
    // switched on.
    if (menus[i] != nullptr && menus[i]->activeSelf()) {
      shown.emplace_back(kMenuNames[i]);
    }
  }
  return shown;
}

void MenusManager::Show(EnumMenus menu, bool shown) {
  if (GameObject* panel = menus[static_cast<std::size_t>(menu)]) {
    panel->SetActive(shown);
  }
}

void MenusManager::SetBackButton(bool enabled) {
  if (Back_button == nullptr) {
    return;
  }
  // The button and its picture are switched along with the object, each only if present, so both
  // are on again when the object returns.
  Back_button->SetActive(enabled);
  if (auto* button = Back_button->GetComponent<ui::Button>()) {
    button->interactable = enabled;
  }
  if (auto* picture = Back_button->GetComponent<ui::Image>()) {
    picture->SetEnabled(enabled);
  }
}

}  // namespace jelly
