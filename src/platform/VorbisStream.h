#pragma once

#include <cstdint>
#include <span>

struct stb_vorbis;

namespace jelly {

// Decodes an Ogg Vorbis file held in memory, a piece at a time, into interleaved 16-bit
// samples. The bytes must outlive the stream.
class VorbisStream {
 public:
  explicit VorbisStream(std::span<const std::uint8_t> bytes);
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;
  ~VorbisStream();

  // False when the bytes are not an Ogg Vorbis file.
  bool ok() const { return decoder_ != nullptr; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::int64_t frames() const { return frames_; }

  // Fills `out` with whole frames; returns the frames written, 0 at the end.
  int Read(std::span<std::int16_t> out);
  // Back to the first sample.
  void Rewind();
  // To frame `frame`; false when there is no such frame.
  bool Seek(std::int64_t frame);

 private:
  stb_vorbis* decoder_ = nullptr;
  int channels_ = 0;
  int sampleRate_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace jelly
