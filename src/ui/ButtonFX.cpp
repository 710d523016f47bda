/*
 * Gives a button its click feedback: AddTo puts the clips on an animator and subscribes Click, and
 * each of the three actions goes through PlayClip, which restarts the animator and then sounds
 * audioFx.
 */
#include "ui/ButtonFX.h"

#include "core/PlayServices.h"
#include "core/SfxPlayer.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "ui/UiClips.h"

namespace jelly {

ButtonFX& ButtonFX::AddTo(ui::Button& button) {
  GameObject& object = button.gameObject();
  ui::Animator* animator = object.GetComponent<ui::Animator>();
  if (animator == nullptr) {
    animator = &object.AddComponent<ui::Animator>();
  }
  animator->AddClip(UiClips::ButtonClick());
  animator->AddClip(UiClips::ButtonAppear());
  animator->AddClip(UiClips::ButtonDisappear());
  // Call this once per button: a second call adds another ButtonFX and another listener, so one
  // press would sound twice.
  ButtonFX& fx = object.AddComponent<ButtonFX>();
  button.AddListener([&fx](const std::string&) { fx.Click(); });
  return fx;
}

void ButtonFX::Awake() {
  audioManager = context().Get<PlayServices>().sfxPlayer;
}

void ButtonFX::ButtonSound() {
  // Awake may have run before the player existed, so the lookup is repeated at each sound until it
  // succeeds.
  if (audioManager == nullptr) {
    audioManager = context().Get<PlayServices>().sfxPlayer;
  }
  // Silent until the game has an audio manager.
  if (audioManager != nullptr) {
    audioManager->PlaySFX(audioFx);
  }
}

void ButtonFX::PlayClip(const char* clip) {
  if (ui::Animator* animator = gameObject().GetComponent<ui::Animator>()) {
    animator->Stop();
    animator->Play(clip);
  }
  // Outside the animator check, so a button without an animator still sounds.
  ButtonSound();
}

void ButtonFX::Click() {
  PlayClip(UiClips::kButtonClick);
}

void ButtonFX::Appear() {
  PlayClip(UiClips::kButtonAppear);
}

void ButtonFX::Disappear() {
  PlayClip(UiClips::kButtonDisappear);
}

}  // namespace jelly
