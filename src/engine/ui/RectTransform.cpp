/*
 * Turns anchors, offsets and pivot into a rectangle and a mapping to the screen. The setters
 * change only those inputs; the results stay as they were until Layout runs again. A parent has to
 * be laid out before its children, because Layout starts from the parent's rectangle and mapping.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"

namespace jelly::ui {

RectTransform& RectTransform::Fill() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  offsetMin = offsetMax = glm::vec2(0.0f);
  return *this;
}

RectTransform& RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin = min;
  anchorMax = max;
  return *this;
}

RectTransform& RectTransform::SetPivot(glm::vec2 p) {
  pivot = p;
  return *this;
}

glm::vec2 RectTransform::anchoredPosition() const {
  return offsetMin + sizeDelta() * pivot;
}

RectTransform& RectTransform::SetSizeDelta(glm::vec2 size) {
  // Read before the offsets change, so the element resizes about its pivot: with pivot 0.5,
  // offsets -10 and 10 become -20 and 20 for size 40.
  const glm::vec2 position = anchoredPosition();
  offsetMin = position - size * pivot;
  offsetMax = offsetMin + size;
  return *this;
}

RectTransform& RectTransform::SetAnchoredPosition(glm::vec2 position) {
  const glm::vec2 size = sizeDelta();
  offsetMin = position - size * pivot;
  offsetMax = offsetMin + size;
  return *this;
}

void RectTransform::Layout(const Rect& parentRect, const Affine2& parentToScreen) {
  const glm::vec2 parentSize = parentRect.size();
  const glm::vec2 cornerMin = parentRect.min + parentSize * anchorMin + offsetMin;
  const glm::vec2 cornerMax = parentRect.min + parentSize * anchorMax + offsetMax;
  const glm::vec2 size = cornerMax - cornerMin;
  const glm::vec2 pivotPoint = cornerMin + size * pivot;
  // Measured from the pivot: size 100 with pivot 0.25 spans -25 to 75.
  rect_ = {-size * pivot, size * (glm::vec2(1.0f) - pivot)};
  const Transform& t = transform();
  const glm::vec2 local(t.localPosition().x, t.localPosition().y);
  const glm::vec2 scale(t.localScale().x, t.localScale().y);
  toScreen_ = parentToScreen.Then({scale * pressScale, pivotPoint + local});
  hitRect_ = parentToScreen.Then({scale, pivotPoint + local}).Apply(rect_);
}

}  // namespace jelly::ui
