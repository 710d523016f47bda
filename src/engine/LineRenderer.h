#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

// A line through a few world points, with a width at each end (beams). Data only: the renderer
// draws it while its object is active, like a mesh renderer.
class LineRenderer : public Component {
 public:
  explicit LineRenderer(std::size_t positionCount = 2, const glm::vec4& color = glm::vec4(1.0f))
      : positions_(positionCount, glm::vec3(0.0f)), color_(color) {}

  std::size_t positionCount() const { return positions_.size(); }
  void SetPositionCount(std::size_t count) { positions_.resize(count, glm::vec3(0.0f)); }
  const std::vector<glm::vec3>& positions() const { return positions_; }
  // An index past the end is ignored, as the line has no such point.
  glm::vec3 GetPosition(std::size_t index) const {
    return index < positions_.size() ? positions_[index] : glm::vec3(0.0f);
  }
  void SetPosition(std::size_t index, const glm::vec3& p) {
    if (index < positions_.size()) {
      positions_[index] = p;
    }
  }

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidths(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }

  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }

  bool UsesFrameHooks() const override { return false; }
  // No key of its own: it only shows.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }

 private:
  std::vector<glm::vec3> positions_;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  glm::vec4 color_;
};

}  // namespace jelly
