/*
 * Polls the energy record each frame and swaps button pictures and countdown to match; OnEnable
 * applies the empty state before the first Update.
 */
#include "ui/HideImage.h"

#include "energy/EnergyFileManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/TimerText.h"

namespace jelly {

void HideImage::OnEnable() {
  CheckEnergy();
}

void HideImage::CheckEnergy() {
  if (EnergyFileManager::Live(world()).quantity <= 0) {
    TimerVisible(true);
    EnableButtons(false);
  }
}

void HideImage::Update(float) {
  const Energy& energy = EnergyFileManager::Live(world());
  // Energy that is switched off counts as having some, even at quantity zero.
  if (energy.quantity > 0 || energy.switchedOff()) {
    TimerVisible(false);
    EnableButtons(true);
  } else {
    CheckEnergy();
  }
}

void HideImage::TimerVisible(bool visible) {
  // The casts give the list one element type, which three different pointer classes would not.
  for (Component* part : {static_cast<Component*>(picture), static_cast<Component*>(timerLabel),
                          static_cast<Component*>(timer)}) {
    if (part != nullptr) {
      part->SetEnabled(visible);
    }
  }
}

void HideImage::EnableButtons(bool enable) {
  if (nextLevelButton != nullptr) {
    nextLevelButton->sprite = enable ? nextLevelImage : claqueta;
  }
  if (resetButton != nullptr) {
    resetButton->sprite = enable ? repeatLevelImage : claqueta;
  }
}

}  // namespace jelly
