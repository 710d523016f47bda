#pragma once

#include <string_view>

#include "engine/Component.h"

namespace jelly {

// A screen's way back: to the main menu, or to the scene it names.
class BackButton final : public Component {
 public:
  bool UsesFrameHooks() const override { return false; }

  void Back();
  void SwapToScene(std::string_view nameScene);
};

}  // namespace jelly
