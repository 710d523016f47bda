#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace jelly::ui {

// An axis-aligned rectangle; y grows upwards, as on screen.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool Overlaps(const Rect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  Rect Union(const Rect& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

// Scale then offset: how an element's local units reach screen pixels. UI transforms never
// rotate, so this is all a layout needs.
struct Affine2 {
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};

  glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
  Rect Apply(const Rect& r) const {
    const glm::vec2 a = Apply(r.min);
    const glm::vec2 b = Apply(r.max);
    return {glm::min(a, b), glm::max(a, b)};
  }
  glm::vec2 Inverse(glm::vec2 p) const { return (p - offset) / scale; }
  // This after `inner`: inner's units mapped through this.
  Affine2 Then(const Affine2& inner) const { return {scale * inner.scale, Apply(inner.offset)}; }
};

}  // namespace jelly::ui
