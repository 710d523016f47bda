/*
 * Lays active children out left to right and wraps them into rows, top to bottom. Flow does both
 * jobs: with place false it only adds up the height, with place true it also writes the children's
 * anchors and offsets. Arrange measures first when the height is fitted, then places, so both
 * passes must wrap alike.
 */
#include "engine/ui/FlowLayout.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace jelly::ui {

namespace {

struct Item {
  RectTransform* rect;
  glm::vec2 size;
};

}  // namespace

float FlowLayout::Flow(float width, bool place, const Measure& measure) {
  // Padding reads left, top, right, bottom.
  const float inner = std::max(0.0f, width - padding.x - padding.z);
  std::vector<Item> row;
  float y = padding.y;
  float rowWidth = 0.0f;
  float rowHeight = 0.0f;
  const auto finishRow = [&] {
    if (row.empty()) {
      return;
    }
    // The row is placed only once complete, since alignment needs its full width and centring its
    // full height. A 220 wide row in 300 starts 40 in when centred.
    if (place) {
      float x = padding.x;
      if (align == Align::Center) {
        x += (inner - rowWidth) * 0.5f;
      } else if (align == Align::Right) {
        x += inner - rowWidth;
      }
      for (const Item& item : row) {
        RectTransform& r = *item.rect;
        r.anchorMin = r.anchorMax = {0.0f, 1.0f};
        // Centred in the row's height.
        const float top = y + (rowHeight - item.size.y) * 0.5f;
        r.offsetMin = {x, -top - item.size.y};
        r.offsetMax = {x + item.size.x, -top};
        x += item.size.x + spacing.x;
      }
    }
    y += rowHeight + spacing.y;
    row.clear();
    rowWidth = rowHeight = 0.0f;
  };
  for (Transform* child : transform().children()) {
    GameObject& object = child->gameObject();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!object.activeSelf() || rect == nullptr) {
      continue;
    }
    glm::vec2 size = rect->sizeDelta();
    // Nothing is wider than the row: a very wide child (a caption) takes the whole width.
    size.x = stretchWidth ? inner : std::min(size.x, inner);
    // A nested layout is measured at the width it will get here, and so on down.
    if (FlowLayout* nested = object.GetComponent<FlowLayout>(); nested && nested->fitHeight) {
      size.y = nested->PreferredHeight(size.x, measure);
    } else if (Text* text = fitText ? object.GetComponent<Text>() : nullptr) {
      size.y = text->PreferredHeight(measure.fonts, measure.canvasScale, size.x);
    }
    const float needed = row.empty() ? size.x : rowWidth + spacing.x + size.x;
    // The small slack keeps rounding from breaking a row that just fits. Two children of 100 with
    // spacing 10 need 210, so at 200 the second starts a new row. A first child is always
    // accepted.
    if (!row.empty() && needed > inner + 0.01f) {
      finishRow();
    }
    rowWidth = row.empty() ? size.x : rowWidth + spacing.x + size.x;
    rowHeight = std::max(rowHeight, size.y);
    row.push_back({rect, size});
  }
  // Rows of 40 and 30 with spacing 10 leave y at 80 past the padding, and the result drops the
  // last 10. With no children the padding alone is the height.
  finishRow();
  // The last row's spacing is no part of the content.
  return std::max(padding.y + padding.w, y - spacing.y + padding.w);
}

float FlowLayout::PreferredHeight(float width, const Measure& measure) {
  return Flow(width, false, measure);
}

void FlowLayout::Arrange(RectTransform& self, const Measure& measure) {
  if (fitHeight) {
    const float width = self.rect().size().x;
    const float height = Flow(width, false, measure);
    // Needing 130 with a height of 100 lowers the bottom edge by 30. Tiny differences are ignored.
    const float change = height - self.rect().size().y;
    if (std::abs(change) > 0.01f) {
      // Grows downwards: the top edge stays where the parent put it.
      self.offsetMin.y -= change;
    }
  }
  Flow(self.rect().size().x, true, measure);
}

}  // namespace jelly::ui
