#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "image/Image.h"

namespace jelly {

// The thumbnail pictures: written as JPEG (whatever the file is called), read as JPEG or PNG by
// their content, with libjpeg-turbo and libpng.
class PictureFile {
 public:
  static constexpr int kJpegQuality = 75;
  // Bigger pictures are refused on reading: a thumbnail is 256 x 256, and a damaged or foreign
  // file must not make the game allocate gigabytes.
  static constexpr int kMaxSide = 4096;

  // Empty for an empty image.
  static std::string EncodeJpeg(const Image& image);
  // RGBA, top row first; nullopt when the bytes are no JPEG or PNG picture of a sane size.
  static std::optional<Image> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace jelly
