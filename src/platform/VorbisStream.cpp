/*
 * Wraps an stb_vorbis decoder over bytes in memory. The constructor opens it and reads the format
 * once; when that fails decoder_ stays null, and Read, Rewind and Seek then do nothing and report
 * 0 or false.
 */
#include "platform/VorbisStream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>

namespace jelly {

VorbisStream::VorbisStream(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    return;
  }
  int error = 0;
  decoder_ = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (decoder_ == nullptr) {
    return;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(decoder_);
  channels_ = info.channels;
  sampleRate_ = static_cast<int>(info.sample_rate);
  frames_ = stb_vorbis_stream_length_in_samples(decoder_);
  // Only mono and stereo pass; closing here makes ok() false for the rest.
  if (channels_ < 1 || channels_ > 2 || sampleRate_ <= 0) {
    stb_vorbis_close(decoder_);
    decoder_ = nullptr;
  }
}

VorbisStream::~VorbisStream() {
  if (decoder_ != nullptr) {
    stb_vorbis_close(decoder_);
  }
}

int VorbisStream::Read(std::span<std::int16_t> out) {
  if (decoder_ == nullptr) {
    return 0;
  }
  int written = 0;
  // Rounds down to whole frames: 5 stereo samples leave room for 2.
  const int capacity = static_cast<int>(out.size()) / channels_;
  // The decoder hands out at most one Vorbis packet per call.
  while (written < capacity) {
    // The decoder takes room in samples but returns frames per channel, hence the factor on both
    // the offset and the size.
    const int got = stb_vorbis_get_samples_short_interleaved(
        decoder_, channels_, out.data() + written * channels_, (capacity - written) * channels_);
    if (got <= 0) {
      break;
    }
    written += got;
  }
  return written;
}

void VorbisStream::Rewind() {
  if (decoder_ != nullptr) {
    stb_vorbis_seek_start(decoder_);
  }
}

bool VorbisStream::Seek(std::int64_t frame) {
  // The range is checked before the cast, which would wrap a negative frame.
  return decoder_ != nullptr && frame >= 0 && frame < frames_ &&
         stb_vorbis_seek(decoder_, static_cast<unsigned int>(frame)) != 0;
}

}  // namespace jelly
