#include "ui/levelselect/WorldsLevelsLoader.h"

#include <algorithm>

#include "core/InputManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/levelselect/HorizontalScroll.h"
#include "ui/levelselect/LevelInfoCanvas.h"
#include "ui/levelselect/LevelInfoLogros.h"

namespace jelly {

void WorldsLevelsLoader::LevelPressed(GameObject& level) {
  // The end of a drag across the list is no press.
  if (levelCanvas == nullptr || (scroll != nullptr && scroll->dragged())) {
    return;
  }
  const LevelInfoLogros* info = level.GetComponent<LevelInfoLogros>();
  levelCanvas->SetName(level.name());
  levelCanvas->SetInfo(info != nullptr ? info->logros : LevelLogros{},
                       info != nullptr ? info->picture : std::string());
  levelCanvas->Show();
}

void WorldsLevelsLoader::MoveFocus(int step) {
  const int count = static_cast<int>(levels.size());
  int playable = 0;
  while (playable < count && levels[static_cast<std::size_t>(playable)]->interactable) {
    ++playable;
  }
  if (playable == 0) {
    return;
  }
  if (focused_ >= 0 && focused_ < count) {
    levels[static_cast<std::size_t>(focused_)]->SetFocused(false);
  }
  // The first move lands on the level the list shows.
  int start = focused_;
  if (start < 0 && scroll != nullptr) {
    start = 0;
    float best = 1e9f;
    for (int i = 0; i < playable; ++i) {
      const float x = levels[static_cast<std::size_t>(i)]
                          ->gameObject()
                          .GetComponent<ui::RectTransform>()
                          ->anchoredPosition()
                          .x;
      if (std::abs(scroll->x() + x) < best) {
        best = std::abs(scroll->x() + x);
        start = i;
      }
    }
    step = 0;
  }
  focused_ = std::clamp(start + step, 0, playable - 1);
  ui::Button& button = *levels[static_cast<std::size_t>(focused_)];
  button.SetFocused(true);
  if (scroll != nullptr) {
    scroll->SetNewTarget(
        button.gameObject().GetComponent<ui::RectTransform>()->anchoredPosition().x);
  }
}

void WorldsLevelsLoader::Update(float) {
  const InputManager& input = InputManager::Of(world());
  if (scroll != nullptr) {
    // The list stays put under an open panel.
    scroll->SetEnabled(levelCanvas == nullptr || !levelCanvas->shown());
  }
  if (levelCanvas != nullptr && levelCanvas->shown()) {
    if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space)) {
      levelCanvas->PlayLevel();
    } else if (input.BackButtonPressed()) {
      levelCanvas->Hide();
    }
    return;
  }
  if (input.GetKeyDown(Key::Left)) {
    MoveFocus(-1);
  } else if (input.GetKeyDown(Key::Right)) {
    MoveFocus(1);
  } else if ((input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space)) && focused_ >= 0) {
    LevelPressed(levels[static_cast<std::size_t>(focused_)]->gameObject());
  }
}

}  // namespace jelly
