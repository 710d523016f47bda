#pragma once

#include <string_view>

#include "core/SfxPlayer.h"
#include "engine/Component.h"

namespace jelly {

// A soft tick each time a key or the gamepad moves the interface's focus, as a tap gives a
// click. Lives in the base scene, so every screen's focus is heard.
class FocusSound final : public Component {
 public:
  static constexpr std::string_view kSound = kFocusMoveSound;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace jelly
