#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "platform/DeveloperPanel.h"

namespace jelly {

class GameObject;

// The developer cheats: unlock every campaign level with all its stars, one more unit of
// energy, and the campaign started afresh. The holder of the panel is hidden when the controller
// comes up; a developer start shows it, and F12 then opens and closes the panel's buttons.
class GameCheatsController final : public Component {
 public:
  // Set in the scene.
  GameObject* cheatsHolder = nullptr;
  // One object per shortcut, in the order of UnlockAllLevels, AddEnergyCheat and
  // ResetProgressCheat: the overlay shows the ones that are shown.
  std::vector<GameObject*> cheatsButtons;
  bool cheatsPanelOpen = false;

  // A holder with its three shortcut objects under `parent`, hidden, as the game ships it.
  static GameCheatsController& Build(GameObject& parent);

  void Awake() override;
  void Update(float dt) override;

  void SwitchCheatsPanel();
  void UnlockAllLevels();
  void AddEnergyCheat();
  void ResetProgressCheat();

  // Brings the hidden holder back (developer builds and --developer).
  void ShowHolder();
  // The open panel's buttons, translated; nothing while the holder is hidden or the panel shut.
  std::optional<DeveloperPanel> Panel();

 private:
  // A world screen draws its locks, stars and open worlds as it opens: one that shows is
  // opened again on the changed campaign. The main menu keeps its own figures up to date.
  void ReopenWorldScreen();
};

}  // namespace jelly
