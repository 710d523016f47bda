/*
 * Shows the energy quantity and keeps it current by registering with the energy timer. With energy
 * switched off, Start hides the object and returns before registering.
 */
#include "ui/NumberEnergyText.h"

#include <string>

#include "energy/EnergyFileManager.h"
#include "energy/EnergyTimer.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace jelly {

std::string NumberEnergyText::CountText(int count) {
  std::string text = std::to_string(count);
  text.insert(text.begin(), 'x');
  return text;
}

void NumberEnergyText::Start() {
  if (EnergyFileManager::Live(world()).switchedOff()) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  UpdateEnergyValues();
  if (EnergyTimer* timer = EnergyTimer::sharedInstance(world())) {
    timer->AddUpdatableObject(*this);
  }
}

void NumberEnergyText::UpdateEnergyValues() {
  // The number is stored even when there is no text widget to show it.
  textNumber = EnergyFileManager::Live(world()).quantity;
  if (text != nullptr) {
    text->text = CountText(textNumber);
  }
}

}  // namespace jelly
