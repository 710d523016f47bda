/*
 * Changes the counters of one attempt by name and clears them for the next.
 */
#include "core/LevelInfo.h"

#include <array>
#include <utility>

namespace jelly {

bool LevelInfo::Add(std::string_view type, bool substract) {
  if (type == "gem") {
    gemObtained = true;
    return true;
  }
  if (type == "goal") {
    levelCompleted = true;
    return true;
  }
  // Elevator and directional taps are not in this table, because LevelManager raises those
  // counters directly.
  const std::array<std::pair<std::string_view, int LevelInfo::*>, 8> counters{{
      {"movements", &LevelInfo::movementsCount},
      {"camera", &LevelInfo::cameraMovementsCount},
      {"teleport", &LevelInfo::teleportsCount},
      {"iceMovements", &LevelInfo::iceMovementsCount},
      {"stalactite", &LevelInfo::stalactitesCount},
      {"hitIce", &LevelInfo::iceCubeDestroyed},
      {"laser", &LevelInfo::laserActiveCount},
      {"sand", &LevelInfo::sandFall},
  }};
  for (const auto& [name, counter] : counters) {
    if (name == type) {
      this->*counter += substract ? -1 : 1;
      return true;
    }
  }
  return false;
}

void LevelInfo::ResetAttempt() {
  // Starting from a default object clears newly added fields too; one that must survive a restart
  // has to be copied here.
  LevelInfo fresh;
  fresh.timesReset = timesReset;
  fresh.levelCompleted = levelCompleted;
  *this = fresh;
}

}  // namespace jelly
