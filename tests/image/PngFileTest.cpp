/*
 * Writes small images with WritePng and reads one back with a separate decoder, so that row order,
 * channel order and alpha are compared with the source bytes. Images without enough pixel data and
 * paths in missing folders have to be refused with false.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "image/PngFile.h"

namespace jelly {
namespace {

class PngFileTest : public ::testing::Test {
 protected:
  PngFileTest() {
    log.SetEcho(false);
    log.StartCapture();
  }
  // Also fine for a test that never made the folder, since remove_all then removes nothing.
  ~PngFileTest() override { std::filesystem::remove_all(folder); }

  Log log;
  // The process id keeps runs at the same time out of each other's folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("jelly_png_" + std::to_string(::getpid()));
};

TEST_F(PngFileTest, WritesRowsTopFirst) {
  std::filesystem::create_directories(folder);
  // 2 x 3: a red top row, a green middle row, a blue bottom row, half transparent on the right.
  const Image image{2, 3, {255, 0,   0,   255, 255, 0,   0,   128,  //
                           0,   255, 0,   255, 0,   255, 0,   128,  //
                           0,   0,   255, 255, 0,   0,   255, 128}};
  const auto path = folder / "rows.png";
  ASSERT_TRUE(WritePng(image, path, log));

  int width = 0;
  int height = 0;
  int channels = 0;
  // The last argument asks for four channels whatever the file holds, so the buffer has 2 x 3 x 4
  // = 24 bytes, as image.rgba does.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 3);
  EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), pixels));
  stbi_image_free(pixels);
}

TEST_F(PngFileTest, RefusesEmptyImagesAndMissingFolders) {
  EXPECT_FALSE(WritePng(Image{}, folder / "empty.png", log));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Cannot write an empty image to " + (folder / "empty.png").string()));
  // 4 x 4 pixels need 64 bytes, and only 10 are given.
  const Image short_{4, 4, std::vector<std::uint8_t>(10)};
  EXPECT_FALSE(WritePng(short_, folder / "short.png", log));

  const Image pixel{1, 1, {1, 2, 3, 4}};
  const auto missing = folder / "no" / "such" / "folder.png";
  EXPECT_FALSE(WritePng(pixel, missing, log));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot write the image file " + missing.string()));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace jelly
