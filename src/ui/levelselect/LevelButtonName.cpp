/*
 * Reads level numbers and worlds out of scene names, keeping no state of its own. The last played
 * level goes through the same digit parsing as a button's name.
 */
#include "ui/levelselect/LevelButtonName.h"

#include <cctype>
#include <string>

#include "engine/World.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "progress/UpdateWorldSaveProgres.h"

namespace jelly {

int LevelButtonName::Number(std::string_view name) {
  std::size_t i = 0;
  // The cast matters because isdigit is undefined for negative char values.
  while (i < name.size() && !std::isdigit(static_cast<unsigned char>(name[i]))) {
    ++i;
  }
  // The limit is tested before each digit, so at most six significant digits are kept: "1234567"
  // gives 123456.
  int n = 0;
  // Level numbers are small: a long run is cut, never overflowed.
  for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && n < 100000; ++i) {
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

int LevelButtonName::WorldOf(std::string_view name) {
  return progress::UpdateWorldSaveProgres::GeActualtWorldID(name);
}

// Also 0 when the stored name holds no digits.
int LevelButtonName::LastPlayed(World& world) {
  const Settings* settings = world.context().Get<PlatformServices>().settings;
  const std::string_view key = progress::UpdateWorldSaveProgres::kLastLevelSetting;
  if (settings == nullptr || !settings->HasKey(key)) {
    return 0;
  }
  return Number(settings->GetString(key));
}

}  // namespace jelly
