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
// The worlds panel for each shape: where it stands, its height, and the space over its buttons.
// Wide, it covers the stage through a whole turn (the stage sits below the middle); tall, it
// fits the band under the stage.
struct WorldsPlace {
  glm::vec2 anchor;
  float y;
  float height;
  float padTop;
};
constexpr WorldsPlace kWorldsWide{{0.5f, 0.5f}, -45.0f, 400.0f, 41.0f};
constexpr WorldsPlace kWorldsTall{{0.5f, 0.0f}, 10.0f, 330.0f, 0.0f};
constexpr float kWorldsWidth = 640.0f;

}  // namespace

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
  if (worlds != nullptr && worldsFlow != nullptr) {
    const WorldsPlace& place = wide ? kWorldsWide : kWorldsTall;
    worlds->SetAnchor(place.anchor)
        .SetPivot(place.anchor)
        .SetAnchoredPosition({0.0f, place.y})
        .SetSizeDelta({kWorldsWidth, place.height});
    worldsFlow->padding.y = place.padTop;
  }
  if (wide) {
    play->SetAnchor({0.5f, 0.0f}).SetPivot({0.5f, 0.0f}).SetAnchoredPosition({0.0f, 0.0f});
    screens->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    screens->offsetMin = {0.0f, 0.0f};
    screens->offsetMax = {0.0f, -kBelowLogo};
  } else {
    play->SetAnchor({0.5f, 1.0f}).SetPivot({0.5f, 1.0f}).SetAnchoredPosition({0.0f, -206.0f});
    screens->SetAnchors({0.0f, 0.0f}, {1.0f, 0.3f});
    screens->offsetMin = screens->offsetMax = glm::vec2(0.0f);
    screensFlow->spacing = glm::vec2(kRowGap);
  }
}

}  // namespace jelly
