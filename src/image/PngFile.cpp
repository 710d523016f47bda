/*
 * Saves and loads RGBA pictures as PNG files through stb, logging each failure with its path and
 * reporting it as false or an empty image.
 */
#include "image/PngFile.h"

// Private to this file, so other parts of the game may carry their own copy of stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
// stb refuses a longer side, which bounds a decoded picture at 8192 * 8192 * 4 = 268435456 bytes.
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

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

Image ReadPng(const std::filesystem::path& path, Log& log) {
  Image image;
  int channels = 0;
  // The final 4 makes stb deliver RGBA whatever the file holds; `channels` receives the file's own
  // count and does not describe the buffer.
  stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (pixels == nullptr) {
    log.Error("Cannot read the picture " + path.string());
    return {};
  }
  // Copied into the image's own vector, because the buffer belongs to stb and has to go back
  // through stbi_image_free.
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) *
                                         static_cast<std::size_t>(image.height) * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace jelly
