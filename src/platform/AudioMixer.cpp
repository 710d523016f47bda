/*
 * Keeps volume settings in decibels by name and pushes each accepted change to the audio device as
 * a linear gain, so values are read back from the map and not from the device.
 */
#include "platform/AudioMixer.h"

#include <cmath>
#include <utility>

namespace jelly {

namespace {

constexpr std::pair<std::string_view, AudioOutput> kGroups[] = {
    {"Master/Music", AudioOutput::Music},
    {"Master/SFX", AudioOutput::SFX},
};

}  // namespace

AudioMixer::AudioMixer(AudioDevice& device) : device_(device) {
  parameters_["MasterVolume"] = Parameter{std::nullopt, 0.0f};
  parameters_["MusicVolume"] = Parameter{AudioOutput::Music, 0.0f};
  parameters_["SFXVolume"] = Parameter{AudioOutput::SFX, 0.0f};
  for (const auto& [name, parameter] : parameters_) {
    // Sends the starting 0 dB to the device as gain 1, so that its gains and the map agree from
    // the start.
    Apply(parameter);
  }
}

std::vector<AudioOutput> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioOutput> found;
  for (const auto& [path, output] : kGroups) {
    if (path.find(subPath) != std::string_view::npos) {
      found.push_back(output);
    }
  }
  return found;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  auto it = parameters_.find(name);
  // NaN and both infinities are refused before anything is stored, so the old value and gain
  // stand.
  if (it == parameters_.end() || !std::isfinite(decibels)) {
    return false;
  }
  it->second.decibels = decibels;
  Apply(it->second);
  return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    return std::nullopt;
  }
  return it->second.decibels;
}

float AudioMixer::GainOf(float decibels) {
  // -20 dB gives 10^-1 = 0.1; at -80 the formula would still give 0.0001, so full silence needs
  // the cut-off.
  return decibels <= kSilence ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

void AudioMixer::Apply(const Parameter& parameter) {
  const float gain = GainOf(parameter.decibels);
  if (parameter.group) {
    device_.SetOutputGain(*parameter.group, gain);
  } else {
    device_.SetMasterGain(gain);
  }
}

}  // namespace jelly
