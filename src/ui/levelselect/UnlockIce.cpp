/*
 * Finds its world from its object's name at `Start`, then hides the window if that world is open
 * or sets whether its button can be pressed. The stars are tested there alone; `Unlock` relies on
 * the button's state.
 */
#include "ui/levelselect/UnlockIce.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/levelselect/LevelStarsManager.h"

namespace jelly {

using progress::UpdateWorldSaveProgres;

void UnlockIce::Start() {
  const std::string& name = gameObject().name();
  const std::size_t cut = name.find('_');
  actualWorld = cut == std::string::npos ? std::string() : name.substr(cut + 1);
  const int id = UpdateWorldSaveProgres::GetWorldID(actualWorld);
  // An unknown world leaves the window and its button as they were built.
  if (id < 0) {
    return;
  }
  if (UpdateWorldSaveProgres::ReadProgresion(world(), id).lastLevel > 0) {
    if (window != nullptr) {
      window->SetActive(false);
    }
    return;
  }
  const int previous =
      UpdateWorldSaveProgres::GetWorldID(UpdateWorldSaveProgres::GetPreviousWorld(actualWorld));
  // A world with no known predecessor keeps the button closed; 29 stars are too few, 30 are
  // enough.
  if (button != nullptr) {
    button->interactable =
        previous >= 0 &&
        UpdateWorldSaveProgres::ReadProgresion(world(), previous).stars >= kStarsNeeded;
  }
}

void UnlockIce::Unlock() {
  if (window != nullptr) {
    window->SetActive(false);
  }
  UpdateWorldSaveProgres::UnlockWorld(world(), std::string_view(actualWorld));
  if (firstButton == nullptr) {
    return;
  }
  firstButton->interactable = true;
  if (auto* picture = dynamic_cast<ui::Image*>(firstButton->targetGraphic)) {
    picture->sprite = unlock;
  }
  if (auto* stars = firstButton->gameObject().GetComponent<LevelStarsManager>()) {
    // A newly opened level starts with no stars earned.
    stars->UpdateStars({false, false, false});
  }
}

}  // namespace jelly
