/*
 * Shows the held stars and runs two routines side by side, one for the chimes and one that
 * launches a flying copy of each new star. Launched stars are listed in starsOnScreen and point
 * back through their owner, so whichever side goes first has to cut the link: a star calls Forget,
 * while this component clears owner. UpdateStarsMenu starts each showing by undoing the one
 * before.
 */
#include "ui/StarsEnabled.h"

#include <algorithm>

#include "core/PlayServices.h"
#include "core/SfxPlayer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "ui/StarReward.h"

namespace jelly {

void StarsEnabled::ClearStars() {
  // Each one forgets itself as it goes.
  const std::vector<GameObject*> flying = starsOnScreen;
  // With owner cleared before Destroy, the star's OnDestroy makes no call back to Forget; the
  // whole list is emptied below instead.
  for (GameObject* star : flying) {
    if (StarReward* reward = star->GetComponent<StarReward>()) {
      reward->owner = nullptr;
    }
    world().Destroy(*star);
  }
  starsOnScreen.clear();
}

void StarsEnabled::Forget(GameObject& star) {
  std::erase(starsOnScreen, &star);
}

// The flying stars are not destroyed here, only detached, so one that outlives this component does
// not call into it.
void StarsEnabled::OnDestroy() {
  for (GameObject* star : starsOnScreen) {
    if (StarReward* reward = star->GetComponent<StarReward>()) {
      reward->owner = nullptr;
    }
  }
  starsOnScreen.clear();
}

void StarsEnabled::UpdateStarsMenu(const std::array<bool, 3>& starsList,
                                   const std::array<bool, 3>& newStars) {
  ClearStars();
  // Stopping both routines keeps a repeated call from overlapping chimes or launching stars of the
  // previous showing.
  StopRoutine(sounds_);
  StopRoutine(flight_);
  int shown = 0;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (stars[i] != nullptr) {
      stars[i]->gameObject().SetActive(starsList[i]);
    }
    shown += starsList[i] ? 1 : 0;
  }
  sounds_ = StartRoutine(StarSounds(shown));
  flight_ = StartRoutine(StarFlight(newStars));
}

void StarsEnabled::PlaySound() {
  if (SfxPlayer* sfx = world().context().Get<PlayServices>().sfxPlayer) {
    sfx->PlaySFX(audioFx);
  }
}

Routine StarsEnabled::StarSounds(int count) {
  for (int i = 0; i < count; ++i) {
    PlaySound();
    co_await WaitSeconds{wait};
  }
}

// The flags are taken by value because the routine reads them after its waits, when the caller's
// array may be gone.
Routine StarsEnabled::StarFlight(std::array<bool, 3> newStars) {
  co_await WaitSeconds{waitForStarsStartInstantiate};
  for (std::size_t i = 0; i < newStars.size(); ++i) {
    if (!newStars[i] || starsRewardGO == nullptr || parentStarsReward == nullptr ||
        stars[i] == nullptr) {
      // A skipped star costs no wait: with only the second and third new, they launch at 0.4 s and
      // 0.8 s.
      continue;
    }
    GameObject& flying = starsRewardGO(*parentStarsReward);
    ui::RectTransform& rect = ui::Widgets::RectOf(flying);
    // At the star's place on the screen, in the flights' layer (anchored at its bottom left).
    const glm::vec2 screen(world().screenSize());
    const float pixelsPerUnit = std::min(screen.x, screen.y) / ui::Canvas::kReferenceShortSide;
    const glm::vec2 from = stars[i]->hitRect().center() - parentStarsReward->hitRect().min;
    rect.SetAnchor({0.0f, 0.0f}).SetAnchoredPosition(from / pixelsPerUnit);
    flying.transform().SetLocalScale(glm::vec3(1.0f));
    if (StarReward* reward = flying.GetComponent<StarReward>()) {
      reward->owner = this;
      // Without an arrival the star stays where it was placed, but it is still listed for
      // ClearStars.
      if (arrival != nullptr) {
        reward->GoTo(*arrival, counter);
      }
    }
    starsOnScreen.push_back(&flying);
    co_await WaitSeconds{waitForStarsStartInstantiate};
  }
}

}  // namespace jelly
