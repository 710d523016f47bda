#pragma once

#include <string>

namespace jelly {

// One gameplay tip of the intro panel: its translation key.
struct GamePlayTip {
  std::string tag;
};

}  // namespace jelly
