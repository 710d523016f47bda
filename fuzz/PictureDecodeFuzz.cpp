// Any bytes as a stored thumbnail: a picture comes back whole, of a sane size, or none at all.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "image/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto picture = jelly::PictureFile::Decode(std::span(data, size));
  if (picture && (picture->width <= 0 || picture->height <= 0 ||
                  picture->width > jelly::PictureFile::kMaxSide ||
                  picture->height > jelly::PictureFile::kMaxSide ||
                  picture->rgba.size() != static_cast<std::size_t>(picture->width) *
                                              static_cast<std::size_t>(picture->height) * 4)) {
    std::abort();
  }
  return 0;
}
