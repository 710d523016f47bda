/*
 * Shows the level's time and move count, read from the LevelManager's current record each frame.
 */
#include "ui/IngameInfo.h"

#include "challenges/CheckStarsLevel.h"
#include "core/LevelManager.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace jelly {

std::string IngameInfo::FormatTimer(float seconds) {
  std::string s = CheckStarsLevel::FormatTime(seconds);
  const std::size_t point = s.find('.');
  if (point == std::string::npos) {
    s.append(":00");
    return s;
  }
  s[point] = ':';
  // One decimal is padded to two: "12.5" becomes "12:5", then "12:50".
  if (s.size() - point - 1 < 2) {
    s.push_back('0');
  }
  return s;
}

void IngameInfo::Start() {
  if (timer != nullptr) {
    timer->text = std::string("0:00");
  }
  if (movements != nullptr) {
    movements->text = std::string("0");
  }
}

void IngameInfo::Update(float) {
  // The search repeats each frame until a manager turns up, then the pointer is kept; until then
  // the texts from Start stay.
  if (myLm == nullptr) {
    myLm = world().FindObjectOfType<LevelManager>();
    if (myLm == nullptr) {
      return;
    }
  }
  const LevelInfo& info = myLm->CurrentInfo();
  if (timer != nullptr) {
    timer->text = FormatTimer(info.levelTimer);
  }
  if (movements != nullptr) {
    movements->text = std::to_string(info.movementsCount);
  }
}

}  // namespace jelly
