/*
 * Copies the energy timer's text into its own label, once at the start and again whenever
 * UpdateEnergyValues is called, for which it registers with the timer.
 */
#include "ui/TimerText.h"

#include "energy/EnergyTimer.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"

namespace jelly {

void TimerText::Start() {
  gameObject().SetActive(true);
  UpdateEnergyValues();
  if (EnergyTimer* timer = EnergyTimer::sharedInstance(world())) {
    timer->AddUpdatableObject(*this);
  }
}

void TimerText::UpdateEnergyValues() {
  if (text == nullptr) {
    return;
  }
  const std::string& shown = EnergyTimer::state(world()).timerText;
  // The timer says "full" in English; the player reads it in their language.
  const LanguageManager* language = LanguageManager::Find(world());
  // The translation is used only with an opened language manager; otherwise the timer's own
  // wording stays.
  if (shown == EnergyTimer::kFullText && language != nullptr && language->opened) {
    text->text = language->getString("ENERGY_FULL");
  } else {
    text->text = shown;
  }
}

}  // namespace jelly
