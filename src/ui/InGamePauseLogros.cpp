/*
 * Fills and animates the pause panel of a level. Show refreshes the stars and triggers the appear
 * clip; Hide triggers the disappear clip, whose end, caught by the callback set in Awake,
 * deactivates the object. The challenge texts are separate: Show does not write them,
 * UpdateLogrosText does.
 */
#include "ui/InGamePauseLogros.h"

#include <cctype>

#include "challenges/CheckStarsLevel.h"
#include "core/CampaignStars.h"
#include "core/LevelServices.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiClips.h"

namespace jelly {

std::array<bool, 3> InGamePauseLogros::HeldStars(World& world, const std::string& sceneName) {
  const CampaignStars* campaign = world.context().Get<LevelServices>().campaign;
  // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  const auto first = std::find_if(sceneName.begin(), sceneName.end(), digit);
  if (campaign == nullptr || first == sceneName.end()) {
    return {};
  }
  int n = 0;
  // The bound is tested before each digit, so n stays at 9999 or less and cannot overflow: "12345"
  // stops at 1234.
  for (auto it = first; it != sceneName.end() && digit(*it) && n < 1000; ++it) {
    n = n * 10 + (*it - '0');
  }
  return campaign->UnlockedStars(campaign->WorldIdOf(sceneName), n);
}

void InGamePauseLogros::Awake() {
  // This has to happen before UpdateStars changes the first picture, or a held star could be saved
  // as the empty one.
  if (gemsDesactiveSprite.empty() && gemsContainer[0] != nullptr) {
    gemsDesactiveSprite = gemsContainer[0]->sprite;
  }
  if (animator != nullptr) {
    animator->OnClipEnd([this](const std::string& clip) {
      if (clip == UiClips::kDisappear) {
        DisactivePausePanel();
      }
    });
  }
}

void InGamePauseLogros::UpdateLogrosText() {
  const CheckStarsLevel* evaluator = world().FindObjectOfType<CheckStarsLevel>();
  if (evaluator == nullptr) {
    world().DestroyComponent(*this);
    return;
  }
  const std::array<std::string, 3> logros = evaluator->GetLogros();
  for (std::size_t i = 0; i < LogrosTextUI.size(); ++i) {
    if (LogrosTextUI[i] != nullptr) {
      LogrosTextUI[i]->text = logros[i];
    }
  }
}

void InGamePauseLogros::UpdateStars() {
  const std::array<bool, 3> held =
      HeldStars(world(), world().context().Get<LevelServices>().sceneName);
  for (std::size_t i = 0; i < gemsContainer.size(); ++i) {
    if (gemsContainer[i] != nullptr) {
      gemsContainer[i]->sprite = held[i] ? gemsActiveSprite : gemsDesactiveSprite;
    }
  }
}

void InGamePauseLogros::Show() {
  UpdateStars();
  if (animator != nullptr) {
    animator->SetTrigger(UiClips::kAppear);
  }
}

void InGamePauseLogros::Hide() {
  if (animator != nullptr) {
    // The object stays active until the clip ends; without an animator it goes at once.
    animator->SetTrigger(UiClips::kDisappear);
  } else {
    DisactivePausePanel();
  }
}

void InGamePauseLogros::DisactivePausePanel() {
  gameObject().SetActive(false);
}

}  // namespace jelly
