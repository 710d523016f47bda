/*
 * Runs a level's unlocking as one timed routine on its button: wait, sound, icon burst, scroll,
 * then the change to the unlocked look. Each object it uses may be missing, in which case its step
 * is skipped and the rest still runs.
 */
#include "ui/levelselect/LevelButtonAnimation.h"

#include "audio/AudioManagerExtended.h"
#include "engine/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/levelselect/HorizontalScroll.h"
#include "ui/levelselect/LevelVisiblity.h"

namespace jelly {

void LevelButtonAnimation::UnlockAnimation() {
  // Set before the routine starts, so running() is true straight after this call.
  running_ = true;
  StartRoutine(Animate());
}

Routine LevelButtonAnimation::Animate() {
  co_await WaitRealSeconds{kDelay};
  if (AudioManagerExtended* audio = AudioManagerExtended::Existing(world())) {
    audio->PlaySFX(kSound);
  }
  ui::Animator* animator = nullptr;
  if (unlockIcon != nullptr) {
    unlockIcon->SetActive(true);
    animator = unlockIcon->GetComponent<ui::Animator>();
    if (animator != nullptr) {
      animator->Play(kClip);
    }
  }
  // Polls every 0.1 seconds until the clip ends; with no icon or animator it falls straight
  // through.
  while (animator != nullptr && animator->playing()) {
    co_await WaitRealSeconds{kPoll};
  }
  if (scroll != nullptr) {
    if (auto* rect = gameObject().GetComponent<ui::RectTransform>()) {
      // This only sets the target. The list glides there over later frames while the lock is
      // already being removed.
      scroll->SetNewTarget(rect->anchoredPosition().x);
    }
  }
  if (lockIcon != nullptr) {
    lockIcon->SetActive(false);
  }
  // The look the button would have had without the animation.
  if (Transform* look = transform().Find(LevelVisiblity::kUnlock)) {
    look->gameObject().SetActive(true);
  }
  if (auto* button = gameObject().GetComponent<ui::Button>()) {
    button->interactable = true;
  }
  running_ = false;
}

}  // namespace jelly
