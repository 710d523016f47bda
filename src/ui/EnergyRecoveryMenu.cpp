/*
 * Shows and hides the panel by switching its own game object on and off.
 */
#include "ui/EnergyRecoveryMenu.h"

#include "engine/GameObject.h"

namespace jelly {

void EnergyRecoveryMenu::OpenCanvas() {
  gameObject().SetActive(true);
}

void EnergyRecoveryMenu::CloseCanvas() {
  gameObject().SetActive(false);
}

}  // namespace jelly
