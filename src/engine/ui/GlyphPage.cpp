/*
 * Hands out space on a page from left to right along shelves, each as tall as its tallest entry,
 * and copies coverage rows into it.
 */
#include "engine/ui/GlyphPage.h"

#include <algorithm>
#include <cstring>

namespace jelly::ui {

GlyphPage::GlyphPage() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {}

std::optional<glm::ivec2> GlyphPage::Allocate(glm::ivec2 size) {
  const glm::ivec2 padded = size + glm::ivec2(1);
  if (padded.x >= kSize || padded.y >= kSize) {
    return std::nullopt;
  }
  if (cursor_.x + padded.x >= kSize) {
    // The next shelf starts below the tallest entry: after a 4 x 4 block at (1, 1), that is y = 6.
    cursor_ = {1, cursor_.y + shelfHeight_};
    shelfHeight_ = 0;
  }
  if (cursor_.y + padded.y >= kSize) {
    return std::nullopt;
  }
  const glm::ivec2 at = cursor_;
  cursor_.x += padded.x;
  shelfHeight_ = std::max(shelfHeight_, padded.y);
  return at;
}

void GlyphPage::Write(glm::ivec2 at, glm::ivec2 size, const std::uint8_t* rows, int pitch) {
  for (int y = 0; y < size.y; ++y) {
    std::memcpy(pixels_.data() + static_cast<std::size_t>(at.y + y) * kSize + at.x,
                rows + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(size.x));
  }
  // Tells holders of an older version that the pixels changed.
  ++version_;
}

}  // namespace jelly::ui
