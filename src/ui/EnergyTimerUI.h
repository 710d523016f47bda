#pragma once

#include <string>

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Text;
}  // namespace ui

// The minutes and seconds to the next energy unit ("07:05"), shown only while energy is below
// full. It reads the timer's live record each frame, never the file.
class EnergyTimerUI final : public Component {
 public:
  // "MM:SS" of a number of whole seconds (never below zero).
  static std::string Format(long long seconds);

  void Update(float dt) override;

  ui::Text* timerTextComponent = nullptr;
};

}  // namespace jelly
