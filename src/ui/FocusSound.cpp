#include "ui/FocusSound.h"

#include "core/PlayServices.h"
#include "core/SfxPlayer.h"
#include "engine/World.h"
#include "engine/ui/UiSystem.h"

namespace jelly {

void FocusSound::OnEnable() {
  World& w = world();
  ui::UiSystem::Of(w).events().onFocusMoved = [&w] {
    // Looked up each time: the audio manager comes up after the base scene.
    if (SfxPlayer* sfx = w.context().Get<PlayServices>().sfxPlayer) {
      sfx->PlaySFX(kSound);
    }
  };
}

void FocusSound::OnDisable() {
  ui::UiSystem::Of(world()).events().onFocusMoved = nullptr;
}

}  // namespace jelly
