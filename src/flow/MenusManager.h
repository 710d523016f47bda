#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "flow/EnumMenus.h"

namespace jelly {

class GameObject;

// The panels of the main menu: one shows at a time, the ones shown before wait on a stack for
// the back button and the back key, and the back key on the main panel asks before leaving.
class MenusManager final : public Component {
 public:
  // Set in the scene: the nine panels by EnumMenus, and the on-screen back button.
  std::array<GameObject*, static_cast<std::size_t>(EnumMenus::MAX)> menus{};
  GameObject* Back_button = nullptr;

  EnumMenus loadedMenu = EnumMenus::MAINMENU;
  std::vector<EnumMenus> listLastMenus;

  void Start() override;
  void Update(float dt) override;

  void ClickButton(const std::string& button);
  void SwapSceneTo(EnumMenus scene);
  void BackMenu();
  // Closes the exit confirmation (its "no").
  void HideCheckout();
  void ExitApplication();
  // Leaves the game, where the device lets it.
  static void QuitApplication(World& world);

  // The panels shown now, by name: the loaded one, and the exit confirmation when it is up.
  std::vector<std::string> ShownPanels() const;

 private:
  void Show(EnumMenus menu, bool shown);
  void SetBackButton(bool enabled);
};

}  // namespace jelly
