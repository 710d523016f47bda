#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace jelly::ui {

// One square page of coverage bytes (one per pixel, rows from the top) that rasterised glyphs
// are packed into, shelf by shelf. `version` grows with every change so the renderer uploads a
// page again only when it changed.
class GlyphPage {
 public:
  static constexpr int kSize = 1024;

  GlyphPage();

  // The top-left corner of a free area of `size` pixels (with a pixel of air around it), or
  // nullopt when the page is full.
  std::optional<glm::ivec2> Allocate(glm::ivec2 size);
  // Copies `rows` of `size` coverage bytes (each row `pitch` bytes apart) to `at`.
  void Write(glm::ivec2 at, glm::ivec2 size, const std::uint8_t* rows, int pitch);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::uint64_t version() const { return version_; }

 private:
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  glm::ivec2 cursor_{1, 1};
  int shelfHeight_ = 0;
};

}  // namespace jelly::ui
