#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace jelly {

class GameObject;
namespace ui {
class Text;
}

// The main menu screen's own buttons: play, the editor, credits, resetting the progress behind
// a confirmation, and the two web pages; its music and the version text.
class Menus final : public Component {
 public:
  // Where the buttons lead outside the game. Nothing is sent anywhere: these only open the
  // player's browser. The privacy page publishes PRIVACY.md: everything stays on the device.
  static constexpr std::string_view kSocialPage = "https://jellyslide.example/community";
  static constexpr std::string_view kPrivacyPolicyPage = "https://jellyslide.example/privacy";

  // Set in the scene.
  GameObject* doubleCheckResetCanvas = nullptr;
  GameObject* mainMenuCanvas = nullptr;
  ui::Text* appVersion = nullptr;
  std::string menuClip;
  std::string socialPage{kSocialPage};
  std::string privacyPolicyPage{kPrivacyPolicyPage};

  void Start() override;

  void ClickButton(const std::string& button);
  // Fills the energy to 1000 and stores it (a testing aid; no button calls it).
  void RefillENergy();

 private:
  void OpenAddress(const std::string& address);
};

}  // namespace jelly
