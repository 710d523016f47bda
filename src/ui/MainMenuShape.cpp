#include "ui/MainMenuShape.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/RectTransform.h"

namespace jelly {

namespace {

// Units from the safe area's top to below the logo.
constexpr float kBelowLogo = 190.0f;
// Between rows of buttons.
constexpr float kRowGap = 14.0f;
// The panels over the menu. Wide, they cover the stage through a whole turn: it sits below the
// middle and is this tall at most. Tall, they stand just above the bottom, under the stage.
constexpr float kWideDrop = 45.0f;
constexpr float kCoverHeight = 400.0f;
constexpr float kTallRaise = 10.0f;

}  // namespace

void MainMenuShape::AddPanel(ui::RectTransform& frame, ui::FlowLayout* flow) {
  panels_.push_back({&frame, flow, frame.sizeDelta()});
  if (placed_) {
    Place(panels_.back(), wide_);
  }
}

void MainMenuShape::Place(const Panel& panel, bool wide) const {
  const glm::vec2 anchor = wide ? glm::vec2(0.5f) : glm::vec2(0.5f, 0.0f);
  const float height = wide ? std::max(panel.size.y, kCoverHeight) : panel.size.y;
  panel.frame->SetAnchor(anchor)
      .SetPivot(anchor)
      .SetAnchoredPosition({0.0f, wide ? -kWideDrop : kTallRaise})
      .SetSizeDelta({panel.size.x, height});
  if (panel.flow != nullptr) {
    panel.flow->padding.y = 0.5f * (height - panel.size.y);
  }
}

void MainMenuShape::LateUpdate(float /*dt*/) {
  Apply(world().screenSize());
}

void MainMenuShape::Apply(glm::ivec2 size) {
  if (logo == nullptr || play == nullptr || screens == nullptr || screensFlow == nullptr) {
    return;
  }
  const bool wide = size.x > size.y;
  if (wide) {
    // Two buttons a row, one against each edge: a column on each side of the stage. The width
    // is the one laid out last, so a resized window settles a frame later.
    const float width = screens->rect().size().x;
    screensFlow->spacing = {std::max(kRowGap, width - 2.0f * buttonWidth - 1.0f), kRowGap};
  }
  if (placed_ && wide == wide_) {
    return;
  }
  placed_ = true;
  wide_ = wide;
  // On a tall screen the star count and the cog come close: the logo keeps below them.
  logo->SetAnchoredPosition({0.0f, wide ? -56.0f : -72.0f});
  for (const Panel& panel : panels_) {
    Place(panel, wide);
  }
  if (wide) {
    play->SetAnchor({0.5f, 0.0f}).SetPivot({0.5f, 0.0f}).SetAnchoredPosition({0.0f, 0.0f});
    screens->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    screens->offsetMin = {0.0f, 0.0f};
    screens->offsetMax = {0.0f, -kBelowLogo};
  } else {
    play->SetAnchor({0.5f, 1.0f}).SetPivot({0.5f, 1.0f}).SetAnchoredPosition({0.0f, -206.0f});
    screens->SetAnchors({0.0f, 0.0f}, {1.0f, 0.26f});
    screens->offsetMin = screens->offsetMax = glm::vec2(0.0f);
    screensFlow->spacing = glm::vec2(kRowGap);
  }
}

}  // namespace jelly
