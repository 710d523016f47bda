#pragma once

#include "energy/UpdatableEnergyObject.h"
#include "engine/Component.h"

namespace jelly {

namespace ui {
class Button;
}  // namespace ui

// Lets its button be pressed only while energy is below the maximum (the recovery button).
class CheckEnegyFull final : public Component, public UpdatableEnergyObject {
 public:
  void Start() override;
  void UpdateEnergyValues() override;

  ui::Button* button = nullptr;
};

}  // namespace jelly
