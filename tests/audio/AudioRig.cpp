/*
 * Builds a world whose audio goes to a capture device, and supplies the signal maths for judging
 * what was captured. Stepping the world drives the device, which adds to one interleaved stereo
 * buffer, so a test notes the position, acts, steps some frames and then measures a range of that
 * buffer. The measuring functions read the left channel only and limit their ranges to what has
 * been captured.
 */
#include "AudioRig.h"

#include <cmath>
#include <numbers>

#include "audio/AudioServices.h"
#include "engine/GameObject.h"
#include "platform/PlatformServices.h"

namespace jelly::testing {

namespace {

// Samples alternate left and right, so frame 3 is at index 6. Dividing by 32768 maps the 16-bit
// range to -1 up to just under 1.
double Sample(const std::vector<std::int16_t>& stereo, std::int64_t frame) {
  return stereo[static_cast<std::size_t>(frame) * 2] / 32768.0;
}

// The upper limit is the frame count itself, one past the last frame, so a result is a valid end
// of a range but not always a readable frame.
std::int64_t Clamp(const std::vector<std::int16_t>& stereo, std::int64_t frame) {
  return std::clamp<std::int64_t>(frame, 0, static_cast<std::int64_t>(stereo.size() / 2));
}

}  // namespace

// The mixer takes the device by reference, so the device has to be built first. The services must
// be in the context before the manager is created, and one frame is stepped so that a test starts
// with a world already running.
AudioRig::AudioRig(const std::filesystem::path& content, Settings* settings, bool withMixer)
    : device(OpenAlAudio::Create(OpenAlAudio::Output::Capture, deviceLog)),
      mixer(*device),
      library(content) {
  world.log().SetEcho(false);
  world.log().StartCapture();
  world.context().Get<PlatformServices>().settings = settings;
  world.context().Get<AudioServices>() =
      AudioServices{device.get(), withMixer ? &mixer : nullptr, &library};
  // Unscaled time keeps the capture advancing at the frame rate even when a test slows or pauses
  // game time.
  world.AddFrameHook([this](World& w) { device->Update(w.unscaledDeltaTime()); });
  manager = &AudioManagerExtended::AddTo(world.CreateObject("AudioManager"));
  Frames(1);
}

void AudioRig::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    world.Step(kFrame);
  }
}

std::int64_t AudioRig::now() const {
  return static_cast<std::int64_t>(captured().size() / 2);
}

std::int64_t FramesOf(double seconds) {
  return static_cast<std::int64_t>(std::llround(seconds * OpenAlAudio::kCaptureRate));
}

std::shared_ptr<const AudioClip> Tone(float frequency, float seconds, int channels,
                                      float amplitude) {
  const int rate = OpenAlAudio::kCaptureRate;
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    const double v =
        amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate);
    for (int c = 0; c < channels; ++c) {
      // Scaling by 32767 keeps an amplitude of 1 inside 16 bits, where 32768 would overflow at the
      // peak. The same value goes to each channel.
      samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
  }
  return AudioClip::FromSamples("tone " + std::to_string(frequency), rate, channels,
                                std::move(samples));
}

double Rms(const std::vector<std::int16_t>& stereo, std::int64_t from, std::int64_t to) {
  from = Clamp(stereo, from);
  to = Clamp(stereo, to);
  double sum = 0.0;
  for (std::int64_t i = from; i < to; ++i) {
    sum += Sample(stereo, i) * Sample(stereo, i);
  }
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

double Strength(const std::vector<std::int16_t>& stereo, std::int64_t from, std::int64_t to,
                double frequency) {
  from = Clamp(stereo, from);
  to = Clamp(stereo, to);
  // The phase step per sample, in radians.
  const double w = 2.0 * std::numbers::pi * frequency / OpenAlAudio::kCaptureRate;
  const double k = 2.0 * std::cos(w);
  double s1 = 0.0;
  double s2 = 0.0;
  for (std::int64_t i = from; i < to; ++i) {
    const double s = Sample(stereo, i) + k * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
  // Rounding can leave the power just below zero, hence the max before the root. Twice the root
  // over the frame count turns it into an amplitude, so a sine of 0.5 over whole cycles gives
  // about 0.5.
  return to > from ? 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from) : 0.0;
}

double Frequency(const std::vector<std::int16_t>& stereo, std::int64_t from, std::int64_t to) {
  from = Clamp(stereo, from);
  to = Clamp(stereo, to);
  int crossings = 0;
  for (std::int64_t i = from + 1; i < to; ++i) {
    if ((Sample(stereo, i - 1) < 0.0) != (Sample(stereo, i) < 0.0)) {
      ++crossings;
    }
  }
  // A cycle crosses zero twice: 20 crossings in a tenth of a second are 10 cycles, or 100 Hz.
  return crossings / 2.0 * OpenAlAudio::kCaptureRate / static_cast<double>(to - from);
}

std::int64_t Onset(const std::vector<std::int16_t>& stereo, std::int64_t from, double threshold) {
  for (std::int64_t i = Clamp(stereo, from); i < Clamp(stereo, INT64_MAX); ++i) {
    if (std::abs(Sample(stereo, i)) > threshold) {
      return i;
    }
  }
  return -1;
}

}  // namespace jelly::testing
