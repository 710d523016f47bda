#pragma once

#include "engine/Component.h"

namespace jelly {

// Keeps the menu's turning showcase stage whole on any screen: the camera shows at least the
// stage's width, so a narrow phone screen zooms out instead of cutting the stage's sides off.
class ShowcaseFraming : public Component {
 public:
  // Half the height the camera shows on a wide screen, and the width the stage needs.
  static constexpr float kHalfHeight = 7.5f;
  static constexpr float kStageWidth = 11.0f;

  static float OrthographicSizeFor(float aspect);

  void LateUpdate(float dt) override;
};

}  // namespace jelly
