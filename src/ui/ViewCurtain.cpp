#include "ui/ViewCurtain.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Widgets.h"

namespace jelly {

void ViewCurtain::Start() {
  ui::RectTransform& self = ui::Widgets::RectOf(gameObject());
  for (int i = 0; i < kRows * 2; ++i) {
    ui::Image& strip = ui::Widgets::CreateImage(self, "Row", "", color);
    ui::RectTransform& rect = ui::Widgets::RectOf(strip.gameObject());
    rect.SetAnchor({0.0f, 0.0f});
    rows_.push_back(&rect);
  }
  ui::Image& ring = ui::Widgets::CreateImage(self, "Ring", "frame_ring", color);
  ring.raycastTarget = false;
  ring_ = &ui::Widgets::RectOf(ring.gameObject());
  ring_->SetAnchor({0.0f, 0.0f});
  LateUpdate(0.0f);
}

void ViewCurtain::LateUpdate(float) {
  const ui::RectTransform& self = ui::Widgets::RectOf(gameObject());
  // The screen as the canvas lays it out; the first frame has no layout yet, so it guesses.
  glm::vec2 size(self.rect().max - self.rect().min);
  if (size.x <= 0.0f || size.y <= 0.0f) {
    size = {1280.0f, 720.0f};
  }
  const float scale = circle != nullptr ? circle->transform().localScale().x : 0.0f;
  const float radius = std::max(0.0f, scale) * kRadiusPerScale * std::max(size.x, size.y);
  const glm::vec2 c = centre * size;
  const float rowHeight = size.y / kRows;
  for (int i = 0; i < kRows; ++i) {
    const float y0 = rowHeight * static_cast<float>(i);
    const float y1 = y0 + rowHeight;
    // The row's edge nearest the centre sets the cut, so no stage shows outside the ring.
    const float dy = std::max(0.0f, std::max(y0 - c.y, c.y - y1));
    const float half = dy < radius ? std::sqrt(radius * radius - dy * dy) : 0.0f;
    ui::RectTransform& left = *rows_[2 * i];
    ui::RectTransform& right = *rows_[2 * i + 1];
    left.offsetMin = {0.0f, y0};
    left.offsetMax = {std::clamp(c.x - half, 0.0f, size.x), y1};
    right.offsetMin = {std::clamp(c.x + half, 0.0f, size.x), y0};
    right.offsetMax = {size.x, y1};
  }
  ring_->gameObject().SetActive(radius > 1.0f);
  // The ring's stroke covers the steps of the rows at the hole's edge.
  const float pad = std::max(6.0f, rowHeight * 1.5f);
  ring_->offsetMin = c - glm::vec2(radius + pad);
  ring_->offsetMax = c + glm::vec2(radius + pad);
}

}  // namespace jelly
