#pragma once

#include "engine/Component.h"

namespace jelly::ui {

// Clips everything under the element to its rectangle (the viewport of a scroll area).
class RectMask final : public Component {
 public:
  bool UsesFrameHooks() const override { return false; }
};

}  // namespace jelly::ui
