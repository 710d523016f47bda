#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Geometry.h"
#include "image/Image.h"

namespace jelly::ui {

// Which picture a batch samples: the sprite atlas, a page of rasterised glyphs (whose first
// page also holds the white texel that plain rectangles use), or one of the frame's own
// pictures (negative ids).
using TextureId = int;
inline constexpr TextureId kAtlasTexture = 0;
inline constexpr TextureId GlyphPageTexture(int page) {
  return page + 1;
}
inline constexpr TextureId PictureTexture(int index) {
  return -(index + 1);
}
inline constexpr int PictureIndex(TextureId texture) {
  return -texture - 1;
}

// Screen pixels (origin bottom-left), texture coordinates (v down the picture) and a
// premultiplied RGBA colour, 8 bits a channel, red in the low byte.
struct Vertex {
  glm::vec2 position;
  glm::vec2 uv;
  std::uint32_t color;
};

// Indices [firstIndex, firstIndex + indexCount) drawn with one texture, inside `clip` when set.
struct Batch {
  TextureId texture = kAtlasTexture;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  bool clipped = false;
  Rect clip;
};

// What the interface asks the renderer to draw this frame, in order.
struct DrawList {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Batch> batches;
  // Pixels per canvas unit of the most scaled canvas: the atlas picks its resolution by it.
  float largestScale = 1.0f;
  // The pictures of `PictureTexture` ids, by index.
  std::vector<std::shared_ptr<const jelly::Image>> pictures;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    pictures.clear();
    largestScale = 1.0f;
  }
};

// A straight-alpha colour as the premultiplied bytes of a vertex.
std::uint32_t PackPremultiplied(const glm::vec4& color);

}  // namespace jelly::ui
