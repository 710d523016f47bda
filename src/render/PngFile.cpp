#include "render/PngFile.h"

// Private to this file, so other parts of the game may carry their own copy of stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace jelly {

bool WritePng(const Image& image, const std::filesystem::path& path, Log& log) {
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) *
                                                static_cast<std::size_t>(image.height) * 4) {
    log.Error("Cannot write an empty image to " + path.string());
    return false;
  }
  const int stride = image.width * 4;
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), stride) == 0) {
    log.Error("Cannot write the image file " + path.string());
    return false;
  }
  return true;
}

}  // namespace jelly
