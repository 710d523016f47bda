/*
 * Polls the live energy record each frame and turns the time to the next unit into a countdown,
 * switching the text off at nine units.
 */
#include "ui/EnergyTimerUI.h"

#include <algorithm>
#include <cstdio>

#include "energy/EnergyFileManager.h"
#include "energy/JsonDateTime.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace jelly {

namespace {
// The full count this display stops at.
constexpr int kFull = 9;

}  // namespace

std::string EnergyTimerUI::Format(long long seconds) {
  seconds = std::max(0LL, seconds);
  char text[32];
  // Minutes are not carried into hours: 3725 seconds gives "62:05".
  std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

void EnergyTimerUI::Update(float) {
  if (timerTextComponent == nullptr) {
    return;
  }
  const Energy& energy = EnergyFileManager::Live(world());
  const bool counting = energy.quantity < kFull;
  if (timerTextComponent->enabled() != counting) {
    timerTextComponent->SetEnabled(counting);
  }
  if (counting) {
    const long long ticks =
        JsonDateTime(energy.nextEnergyTime).TicksSince(JsonDateTime::Now(world()));
    // Whole division drops the part second, and Format turns a moment already past into "00:00".
    timerTextComponent->text = Format(ticks / JsonDateTime::kTicksPerSecond);
  }
}

}  // namespace jelly
