/*
 * Opens and closes an options menu by animating its buttons, along with the level text and pause
 * panel where these are set. Start gathers the buttons and leaves the menu closed; after that
 * Update turns keys and taps into Show and Hide, with `enable` recording which state it is in.
 * `mainMenu` selects between the main menu's rules for closing and those of a level.
 */
#include "ui/ShowButtons.h"

#include "challenges/CheckStarsLevel.h"
#include "core/InputManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/ButtonFX.h"
#include "ui/InGamePauseLogros.h"

namespace jelly {

namespace {

// Walks the whole tree below the object, so buttons nested in groups are found too.
void CollectButtons(GameObject& object, std::vector<ButtonFX*>& into) {
  if (ButtonFX* fx = object.GetComponent<ButtonFX>()) {
    into.push_back(fx);
  }
  for (Transform* child : object.transform().children()) {
    CollectButtons(child->gameObject(), into);
  }
}

}  // namespace

void ShowButtons::Start() {
  menuButtons.clear();
  CollectButtons(gameObject(), menuButtons);
  InstaThreaten();
  enable = false;
  KeysReachMenu(false);
  if (pausePanel != nullptr) {
    pausePanel->gameObject().SetActive(false);
    pausePanel->UpdateLogrosText();
    // Without challenges the panel takes itself off and stays hidden.
    if (world().FindObjectOfType<CheckStarsLevel>() == nullptr) {
      // Cleared so that later Show calls do not activate the panel again.
      pausePanel = nullptr;
    } else {
      pausePanel->UpdateStars();
    }
  }
}

// Closed buttons are only scaled to zero, not deactivated, so navigation is switched off for the
// whole canvas to keep keys from reaching them unseen.
void ShowButtons::KeysReachMenu(bool reach) {
  if (mainMenu) {
    return;
  }
  if (ui::Canvas* canvas = gameObject().GetComponentInParent<ui::Canvas>()) {
    canvas->keyboardNavigation = reach;
  }
}

void ShowButtons::InstaThreaten() {
  for (ButtonFX* button : menuButtons) {
    button->transform().SetLocalScale(glm::vec3(0.0f));
  }
}

void ShowButtons::OptionsPanelAnimation() {
  if (enable) {
    Hide();
  } else {
    Show();
  }
}

void ShowButtons::Show() {
  for (ButtonFX* button : menuButtons) {
    button->Appear();
  }
  enable = true;
  KeysReachMenu(true);
  if (textLevel != nullptr) {
    textLevel->color.w = 1.0f;
  }
  if (pausePanel != nullptr) {
    pausePanel->gameObject().SetActive(true);
    pausePanel->Show();
  }
}

void ShowButtons::Hide() {
  for (ButtonFX* button : menuButtons) {
    button->Disappear();
  }
  enable = false;
  KeysReachMenu(false);
  // Show does not reopen these, so the menu comes back without its sub-panels.
  for (GameObject* panel : subPanels) {
    panel->SetActive(false);
  }
  if (textLevel != nullptr) {
    textLevel->color.w = 0.0f;
  }
  if (pausePanel != nullptr) {
    pausePanel->Hide();
  }
}

void ShowButtons::Update(float) {
  const InputManager& input = InputManager::Of(world());
  // In a level the back key (and Pause) opens and closes the menu, once the level is played.
  if (!mainMenu && (input.BackButtonPressed() || input.GetKeyDown(Key::Pause)) &&
      LevelManager::levelState(world()) != LevelManager::State::END) {
    OptionsPanelAnimation();
    // Leaves before the tap checks, which could otherwise close the menu in the frame that opened
    // it.
    return;
  }
  if (!enable) {
    return;
  }
  const ui::Rect menu = ui::Widgets::RectOf(gameObject()).hitRect();
  if (!mainMenu) {
    // A tap that lands outside the menu (and outside its pause panel) closes it.
    if (input.IsTapUp() && !input.withheldFromStage() && !menu.Contains(input.EndPosition())) {
      Hide();
    }
  } else if (input.getOnTap() && input.getCurrentPos().y > menu.max.y) {
    // Only height counts here: a touch beside or below the menu leaves it open.
    Hide();
  }
}

}  // namespace jelly
