#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioLibrary.h"
#include "audio/AudioManagerExtended.h"
#include "engine/World.h"
#include "platform/AudioMixer.h"
#include "platform/openal/OpenAlAudio.h"

namespace jelly {
class Settings;
}  // namespace jelly

namespace jelly::testing {

// A world with the real audio manager on a captured OpenAL mix at 60 frames a second.
struct AudioRig {
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit AudioRig(const std::filesystem::path& content = JELLY_DATA_DIR,
                    Settings* settings = nullptr, bool withMixer = true);

  void Frames(int count);
  // Where the capture stands now, in frames of audio.
  std::int64_t now() const;
  const std::vector<std::int16_t>& captured() const { return device->captured(); }

  Log deviceLog;
  std::unique_ptr<OpenAlAudio> device;
  AudioMixer mixer;
  AudioLibrary library;
  World world;
  AudioManagerExtended* manager = nullptr;
};

// A sine of `seconds` at `frequency`, amplitude `amplitude`; stereo clips loop seamlessly when
// the frequency has whole cycles in them.
std::shared_ptr<const AudioClip> Tone(float frequency, float seconds, int channels = 1,
                                      float amplitude = 0.5f);

// Over the left channel of an interleaved stereo capture, frames [from, to):
double Rms(const std::vector<std::int16_t>& stereo, std::int64_t from, std::int64_t to);
// The strength of one frequency (Goertzel), as an amplitude 0 to 1.
double Strength(const std::vector<std::int16_t>& stereo, std::int64_t from, std::int64_t to,
                double frequency);
// The frequency counted from zero crossings.
double Frequency(const std::vector<std::int16_t>& stereo, std::int64_t from, std::int64_t to);
// The first frame at or after `from` louder than `threshold` (0 to 1), or -1.
std::int64_t Onset(const std::vector<std::int16_t>& stereo, std::int64_t from, double threshold);

std::int64_t FramesOf(double seconds);

}  // namespace jelly::testing
