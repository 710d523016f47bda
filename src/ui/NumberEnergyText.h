#pragma once

#include <string>

#include "energy/UpdatableEnergyObject.h"
#include "engine/Component.h"

namespace jelly {

namespace ui {
class Text;
}  // namespace ui

// The energy count, "x7"; hidden while energy is switched off.
class NumberEnergyText final : public Component, public UpdatableEnergyObject {
 public:
  // A count as the counters show it: "x7".
  static std::string CountText(int count);

  void Start() override;
  void UpdateEnergyValues() override;

  ui::Text* text = nullptr;
  int textNumber = 0;
  int aux = 0;
};

}  // namespace jelly
