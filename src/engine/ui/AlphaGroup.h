#pragma once

#include "engine/Component.h"

namespace jelly::ui {

// Fades an element and everything under it, and says whether they take touches: a hidden
// panel sets blocksRaycasts false so touches pass through it, a busy one interactable false.
class AlphaGroup final : public Component {
 public:
  bool UsesFrameHooks() const override { return false; }

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace jelly::ui
