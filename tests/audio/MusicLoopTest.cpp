/*
 * Checks the shipped audio files on disk and how the menu loop plays when streamed. The file tests
 * decode each music loop and compare its two ends, and add up the size of the whole audio folder.
 * The streaming test plays one loop past its end on an AudioRig and compares the loudness on both
 * sides of the seam.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AudioRig.h"
#include "platform/VorbisStream.h"

namespace jelly::testing {
namespace {

const std::filesystem::path kAudio = std::filesystem::path(JELLY_DATA_DIR) / "audio";

std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each loop runs from its last sample into its first with no jump beyond what the music itself
// does from one sample to the next there (-40 dBFS of slack).
TEST(MusicLoops, AreSeamlessAndOfTheirLength) {
  constexpr int kEdge = 64;
  // As a linear amplitude this is 0.01 of full scale.
  const double kSlack = std::pow(10.0, -40.0 / 20.0);
  int loops = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kAudio / "music")) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<std::uint8_t> bytes = Bytes(entry.path());
    VorbisStream stream(bytes);
    ASSERT_TRUE(stream.ok());
    ASSERT_EQ(stream.channels(), 2);
    const double seconds = static_cast<double>(stream.frames()) / stream.sampleRate();
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    // Two samples per frame, as the stream was just checked to be stereo; Read reports frames, not
    // samples.
    std::vector<std::int16_t> head(kEdge * 2);
    std::vector<std::int16_t> tail(kEdge * 2);
    ASSERT_EQ(stream.Read(head), kEdge);
    ASSERT_TRUE(stream.Seek(stream.frames() - kEdge));
    ASSERT_EQ(stream.Read(tail), kEdge);
    for (int c = 0; c < 2; ++c) {
      auto at = [c](const std::vector<std::int16_t>& s, int frame) {
        return s[static_cast<std::size_t>(frame * 2 + c)] / 32768.0;
      };
      // The largest step inside either edge is the measure of what the music does by itself, taken
      // for each channel separately.
      double largest = 0.0;
      for (int i = 1; i < kEdge; ++i) {
        largest = std::max({largest, std::abs(at(head, i) - at(head, i - 1)),
                            std::abs(at(tail, i) - at(tail, i - 1))});
      }
      const double seam = std::abs(at(head, 0) - at(tail, kEdge - 1));
      EXPECT_LE(seam, largest + kSlack) << "channel " << c;
    }
    ++loops;
  }
  // The exact count also keeps an empty folder from passing with nothing checked. Adding or
  // removing a loop means changing it.
  EXPECT_EQ(loops, 6);
}

TEST(MusicLoops, AllTheGamesAudioStaysUnderEightMegabytes) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kAudio)) {
    if (entry.is_regular_file()) {
      bytes += entry.file_size();
    }
  }
  // The limit is 8,388,608 bytes, and subfolders count towards it.
  EXPECT_LT(bytes, 8u * 1024 * 1024);
}

// Streamed, a loop plays on through its end with no gap: the mix just after the seam is as full
// as just before it.
TEST(MusicLoops, StreamOnAcrossTheSeam) {
  AudioRig rig;
  const auto menu = rig.manager->LoadClip(AudioManagerExtended::kMenuMusic);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->streamed());
  const std::int64_t start = rig.now();
  rig.manager->PlayMusic(menu);
  // The extra 0.3 seconds cover the 0.25 second window measured after the seam, with three world
  // frames to spare.
  const int frames = static_cast<int>(std::ceil((menu->length() + 0.3) * 60.0));
  rig.Frames(frames);
  const std::int64_t seam = start + FramesOf(menu->length());
  const double before = Rms(rig.captured(), seam - FramesOf(0.25), seam);
  const double after = Rms(rig.captured(), seam, seam + FramesOf(0.25));
  // A passage that is nearly silent before the seam would make the comparison below meaningless,
  // so it fails here.
  EXPECT_GT(before, 0.01);
  EXPECT_GT(after, before * 0.3);
  EXPECT_EQ(rig.device->clipped(), 0);
}

}  // namespace
}  // namespace jelly::testing
