#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace jelly {

// A sound the audio device can play. Effects are decoded whole into 16-bit samples when they
// are loaded; music keeps its Ogg Vorbis bytes and is decoded while it plays, so loading it
// costs no more than reading the file.
class AudioClip {
 public:
  // A RIFF WAVE file of 16-bit PCM, mono or stereo; null (logged) when it is anything else.
  static std::shared_ptr<const AudioClip> FromWav(std::string name,
                                                  std::span<const std::uint8_t> bytes, Log& log);
  // An Ogg Vorbis file, checked but not decoded; null (logged) when it does not open.
  static std::shared_ptr<const AudioClip> FromVorbis(std::string name,
                                                     std::vector<std::uint8_t> bytes, Log& log);
  // Interleaved samples made in code.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate,
                                                      int channels,
                                                      std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Frames (one sample per channel) in the whole clip.
  std::int64_t frames() const { return frames_; }
  double length() const { return static_cast<double>(frames_) / sampleRate_; }

  bool streamed() const { return !encoded_.empty(); }
  // Interleaved samples of a decoded clip (empty for a streamed one).
  const std::vector<std::int16_t>& samples() const { return samples_; }
  // The file of a streamed clip.
  const std::vector<std::uint8_t>& encoded() const { return encoded_; }

 private:
  AudioClip() = default;

  std::string name_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  std::int64_t frames_ = 0;
  std::vector<std::int16_t> samples_;
  std::vector<std::uint8_t> encoded_;
};

}  // namespace jelly
