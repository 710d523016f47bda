#pragma once

#include "energy/UpdatableEnergyObject.h"
#include "engine/Component.h"

namespace jelly {

namespace ui {
class Text;
}  // namespace ui

// The energy timer's countdown to the next unit ("0:03:05"), or that energy is full.
class TimerText final : public Component, public UpdatableEnergyObject {
 public:
  void Start() override;
  void UpdateEnergyValues() override;

  ui::Text* text = nullptr;
};

}  // namespace jelly
