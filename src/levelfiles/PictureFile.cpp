/*
 * Converts pictures between RGBA pixels and encoded bytes, entirely in memory, with stb coders
 * compiled into this file. Both directions work with four bytes per pixel, and failure shows as an
 * empty string or nullopt.
 */
#include "levelfiles/PictureFile.h"

#include <limits>

// Private copies of the coders: the renderer links its own, and these read only what
// thumbnails can be.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 4096
#include <stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace jelly {

// The macro has to be set before the include, so this keeps it equal to the class's constant.
static_assert(PictureFile::kMaxSide == STBI_MAX_DIMENSIONS);

std::string PictureFile::EncodeJpeg(const Image& image) {
  std::string out;
  // The encoder trusts the dimensions it is given; a shorter buffer would be read past its end.
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) *
                                                static_cast<std::size_t>(image.height) * 4) {
    return out;
  }
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (stbi_write_jpg_to_func(append, &out, image.width, image.height, 4, image.rgba.data(),
                             kJpegQuality) == 0) {
    // The encoder delivers its output in pieces, so a failure may leave a partial file in `out`.
    out.clear();
  }
  return out;
}

std::optional<Image> PictureFile::Decode(std::span<const std::uint8_t> bytes) {
  // The decoder takes the length as an int.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 requests RGBA whatever the source holds; `channels` receives the source's own
  // count and is not needed.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                          &height, &channels, 4);
  if (pixels == nullptr) {
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(
      pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace jelly
