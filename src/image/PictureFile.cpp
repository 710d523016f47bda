/*
 * Converts between RGBA pixels and picture bytes held in memory. Decode picks a decoder by the
 * leading bytes, and both decoders check the size from the header before reserving pixels.
 * Failures come back as nullopt or an empty string, with nothing logged, so telling the player or
 * the log is up to the caller.
 */
#include "image/PictureFile.h"

#include <csetjmp>

#include <jpeglib.h>
#include <png.h>

// The encoder only: pictures are read by libjpeg-turbo and libpng, which are fuzzed upstream.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace jelly {

namespace {

bool SaneSize(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= PictureFile::kMaxSide &&
         height <= PictureFile::kMaxSide;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the decoder, past C frames only. Warnings and messages are dropped: a damaged picture is
// reported once by whoever asked for it.
struct JpegErrors {
  // Must stay the first member: JpegFailed gets a pointer to the manager and casts it to the whole
  // struct to reach the jump buffer.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void JpegFailed(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void JpegQuiet(j_common_ptr /*info*/) {}

bool IsJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<Image> DecodeJpeg(std::span<const std::uint8_t> bytes) {
  // Everything with a destructor lives outside the jump's reach: made before setjmp, it is
  // still in scope where the jump lands.
  Image image;
  // Zeroed because jpeg_destroy_decompress skips a null memory manager, which is what a jump out
  // of the creation call can leave.
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegFailed;
  errors.manager.output_message = JpegQuiet;
  // The direct call returns 0 and decoding goes on; a fatal error in a libjpeg call below lands
  // here again with 1.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
      !SaneSize(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  // Set between reading the header, which chooses default output settings, and starting, which
  // fixes them. This libjpeg-turbo colour space writes four bytes a pixel with an opaque alpha.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  // The buffer size and row offsets below count on exactly four bytes a pixel.
  if (info.output_components != 4 || !SaneSize(info.output_width, info.output_height)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                    4);
  // libjpeg advances output_scanline with each row read, so it both ends the loop and places the
  // row: at width 256, row 2 starts at byte 2 * 256 * 4 = 2048.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.rgba.data() + static_cast<std::size_t>(info.output_scanline) *
                                           static_cast<std::size_t>(image.width) * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
    return std::nullopt;
  }
  if (!SaneSize(png.width, png.height)) {
    png_image_free(&png);
    return std::nullopt;
  }
  // Has to precede PNG_IMAGE_SIZE, which derives the byte count from the format; libpng converts
  // grey and palette pictures to it.
  png.format = PNG_FORMAT_RGBA;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 means tightly packed rows, top row first.
  if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace

std::string PictureFile::EncodeJpeg(const Image& image) {
  std::string out;
  // The encoder is given no buffer length, so a pixel count that disagrees with the size must be
  // stopped here.
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) *
                                                static_cast<std::size_t>(image.height) * 4) {
    return out;
  }
  // stb delivers the JPEG in pieces, each appended to the string passed as context.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (stbi_write_jpg_to_func(append, &out, image.width, image.height, 4, image.rgba.data(),
                             kJpegQuality) == 0) {
    // Drops whatever pieces arrived before the failure, so the caller gets an empty string and not
    // half a picture.
    out.clear();
  }
  return out;
}

std::optional<Image> PictureFile::Decode(std::span<const std::uint8_t> bytes) {
  if (IsJpeg(bytes)) {
    return DecodeJpeg(bytes);
  }
  // A PNG signature is eight bytes long; shorter input must not reach the comparison.
  if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) {
    return DecodePng(bytes);
  }
  return std::nullopt;
}

}  // namespace jelly
