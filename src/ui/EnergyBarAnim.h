#pragma once

#include <vector>

#include "engine/Component.h"

namespace jelly {

namespace ui {
class Image;
class RectTransform;
}  // namespace ui

// The energy bar: filled to the share of energy held, with stripes running along it.
class EnergyBarAnim final : public Component {
 public:
  void Start() override;
  void Update(float dt) override;

  // The moving stripes (the third only marks where they wrap) and the pieces that follow them.
  std::vector<ui::RectTransform*> childs;
  std::vector<ui::RectTransform*> backChild;
  ui::Image* bar = nullptr;
  int speed = 0;
  float spawnPos = 0.0f;
  float endPos = 0.0f;
};

}  // namespace jelly
