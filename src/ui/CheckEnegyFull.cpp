/*
 * Keeps a button's interactable flag in step with the live energy, first at Start and then through
 * the energy timer it registers with.
 */
#include "ui/CheckEnegyFull.h"

#include "energy/EnergyFileManager.h"
#include "energy/EnergyTimer.h"
#include "engine/ui/Button.h"

namespace jelly {

void CheckEnegyFull::Start() {
  UpdateEnergyValues();
  if (EnergyTimer* timer = EnergyTimer::sharedInstance(world())) {
    timer->AddUpdatableObject(*this);
  }
}

void CheckEnegyFull::UpdateEnergyValues() {
  if (button == nullptr) {
    return;
  }
  const Energy& energy = EnergyFileManager::Live(world());
  // The flag is written just when it must change: at 4 of 5 a disabled button is enabled, at 5 of
  // 5 an enabled one is disabled.
  if (energy.quantity < energy.maxEnergy && !button->interactable) {
    button->interactable = true;
  } else if (energy.quantity >= energy.maxEnergy && button->interactable) {
    button->interactable = false;
  }
}

}  // namespace jelly
