#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioDevice.h"

namespace jelly {

// The game's mixer: the groups "Master/Music" and "Master/SFX" under the master, and the three
// exposed decibel parameters "MasterVolume", "MusicVolume" and "SFXVolume", all at 0 dB at
// first. A parameter at kSilence decibels or below silences its group; above, the group's gain
// is 10^(dB/20).
class AudioMixer {
 public:
  static constexpr float kSilence = -80.0f;

  explicit AudioMixer(AudioDevice& device);

  // The groups whose path contains `subPath`, in the mixer's order.
  std::vector<AudioOutput> FindMatchingGroups(std::string_view subPath) const;

  // False for a name that is not an exposed parameter.
  bool SetFloat(std::string_view name, float decibels);
  std::optional<float> GetFloat(std::string_view name) const;

  static float GainOf(float decibels);

 private:
  struct Parameter {
    std::optional<AudioOutput> group;  // none: the master
    float decibels = 0.0f;
  };

  void Apply(const Parameter& parameter);

  AudioDevice& device_;
  std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace jelly
