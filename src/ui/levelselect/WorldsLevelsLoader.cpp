/*
 * Fills and shows the level panel on a press. Each frame it handles the back key first, then locks
 * or frees the list to match the panel, then scrolls to a newly focused level. Panel, list and way
 * back may each be unset.
 */
#include "ui/levelselect/WorldsLevelsLoader.h"

#include "challenges/LevelInfoLogros.h"
#include "core/InputManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/levelselect/HorizontalScroll.h"
#include "ui/levelselect/LevelInfoCanvas.h"
#include "ui/levelselect/LevelPictures.h"

namespace jelly {

void WorldsLevelsLoader::LevelPressed(GameObject& level) {
  // The end of a drag across the list is no press.
  if (levelCanvas == nullptr || (scroll != nullptr && scroll->dragged())) {
    return;
  }
  // A level without info still opens the panel, with a default `LevelLogros`.
  const LevelInfoLogros* info = level.GetComponent<LevelInfoLogros>();
  levelCanvas->SetName(level.name());
  LevelPictures* pictures = LevelPictures::Of(world());
  levelCanvas->SetInfo(info != nullptr ? info->LevelInfo() : LevelLogros{},
                       pictures != nullptr ? pictures->Picture(level.name()) : nullptr);
  levelCanvas->Show();
}

void WorldsLevelsLoader::Update(float) {
  if (InputManager::Of(world()).BackButtonPressed()) {
    if (levelCanvas != nullptr && levelCanvas->shown()) {
      levelCanvas->Hide();
    } else if (back) {
      back();
    }
  }
  if (scroll != nullptr) {
    // The list stays put under an open panel.
    scroll->SetEnabled(levelCanvas == nullptr || !levelCanvas->shown());
  }
  for (const ui::Button* button : levels) {
    // `followed_` keeps the last focused level, so the target is set only when focus moves to
    // another level, and a drag in between isn't pulled back.
    if (button->focused() && button != followed_ && scroll != nullptr) {
      scroll->SetNewTarget(
          button->gameObject().GetComponent<ui::RectTransform>()->anchoredPosition().x);
    }
    if (button->focused()) {
      followed_ = button;
    }
  }
}

}  // namespace jelly
