/*
 * SetState turns the button's name into a world and a level number, looks up the stars earned
 * there, and may change the requested state before applying it. The final state then drives the
 * child objects, the gems and whether the button can be pressed. The component removes itself at
 * the end, so it serves for one call.
 */
#include "ui/levelselect/LevelVisiblity.h"

#include <functional>

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/UpdateWorldSaveProgres.h"
#include "ui/levelselect/LevelButtonAnimation.h"
#include "ui/levelselect/LevelButtonName.h"

namespace jelly {

namespace {

void ForEachDescendant(GameObject& object, const std::function<void(GameObject&)>& visit) {
  visit(object);
  for (Transform* child : object.transform().children()) {
    ForEachDescendant(child->gameObject(), visit);
  }
}

}  // namespace

void LevelVisiblity::SetState(int state) {
  GameObject& button = gameObject();
  const int a = LevelButtonName::Number(button.name());
  const progress::World* level =
      progress::UpdateWorldSaveProgres::GetWorld(world(), LevelButtonName::WorldOf(button.name()));
  progress::World::LevelStars stars{};
  // Levels count from 1 and the array from 0. An unknown world or a number out of range leaves all
  // three stars unearned.
  if (level != nullptr && a >= 1 && a <= static_cast<int>(level->unlockedStars.size())) {
    stars = level->unlockedStars[static_cast<std::size_t>(a - 1)];
  }
  // With lastLevel 5 and level 4 just played, button 5 without its first star starts its unlock
  // animation and is laid out as locked, so it can't be pressed yet. Once that star is earned, the
  // button shows unlocked directly.
  if (level != nullptr && a == level->lastLevel && state == kUnlocked && !stars[0] &&
      a == LevelButtonName::LastPlayed(world()) + 1) {
    if (auto* animation = button.GetComponent<LevelButtonAnimation>()) {
      animation->UnlockAnimation();
    }
    state = kLocked;
  }
  const bool unlocked = state == kUnlocked;
  ForEachDescendant(button, [&](GameObject& object) {
    const std::string& name = object.name();
    if (name == kVoid) {
      object.SetActive(!unlocked);
    } else if (name == kUnlock) {
      object.SetActive(unlocked);
    }
    for (std::size_t i = 0; i < 3; ++i) {
      // Gems not earned keep the sprite they were built with.
      if (unlocked && stars[i] && name == kGems[i]) {
        if (auto* image = object.GetComponent<ui::Image>()) {
          image->sprite = activeGem;
        }
      }
    }
  });
  if (levelNumber != nullptr) {
    levelNumber->text = UtilsVorbel::GetLevelNumbre(button.name());
  }
  if (auto* click = button.GetComponent<ui::Button>()) {
    click->interactable = unlocked;
  }
  // This stays last because the steps above still use the component's own fields.
  world().DestroyComponent(*this);
}

}  // namespace jelly
