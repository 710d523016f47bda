#pragma once

#include <cstdint>
#include <vector>

namespace jelly {

// Pixels read back from a render target: RGBA, 8 bits a channel, rows from the top down (the
// order image files use).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  // Column x, row y counted from the top.
  const std::uint8_t* Pixel(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                             4;
  }
};

}  // namespace jelly
