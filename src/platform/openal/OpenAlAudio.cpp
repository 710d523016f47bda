#include "platform/openal/OpenAlAudio.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/openal/OpenAlVoice.h"

namespace jelly {

namespace {

// Rendered at most this many frames at a time, so the streams are fed between pieces.
constexpr int kRenderChunk = 1024;

// The mix's own balance under the player's volumes, by AudioOutput. The effects are made to
// peak near full scale, so they sit 2 dB down: a chime over the music and a move keeps its
// headroom, and the output's limiter only meets what still piles up.
constexpr float kBalance[] = {1.0f, 1.0f, 0.794f};

ALCdevice* DeviceOf(void* device) {
  return static_cast<ALCdevice*>(device);
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(tag[i]));
  }
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

}  // namespace

void OpenAlAudio::QuietLibrary() {
  // Read once, at the library's first call: the game logs what matters itself. Once it is set
  // this only reads the environment, which any thread may do.
  if (std::getenv("ALSOFT_LOGLEVEL") == nullptr) {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
  }
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::Create(Output output, Log& log) {
  QuietLibrary();
  auto audio = std::make_unique<OpenAlAudio>(Passkey());
  if (output == Output::System && audio->OpenSystem()) {
    return audio;
  }
  if (output == Output::System) {
    log.Warning("No sound device could be opened: the game goes on without sound");
  }
  audio->keep_ = output == Output::Capture;
  if (!audio->OpenLoopback()) {
    log.Error("The sound library cannot mix: the game goes on without sound");
    return nullptr;
  }
  return audio;
}

OpenAlAudio::OpenAlAudio(Passkey) {}

OpenAlAudio::~OpenAlAudio() {
  for (auto& [clip, entry] : buffers_) {
    alDeleteBuffers(1, &entry.second);
  }
  alcMakeContextCurrent(nullptr);
  if (context_ != nullptr) {
    alcDestroyContext(static_cast<ALCcontext*>(context_));
  }
  if (device_ != nullptr) {
    alcCloseDevice(DeviceOf(device_));
  }
}

bool OpenAlAudio::OpenSystem() {
  device_ = alcOpenDevice(nullptr);
  if (device_ == nullptr) {
    return false;
  }
  const int attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
  if (!MakeContext(attributes)) {
    alcCloseDevice(DeviceOf(device_));
    device_ = nullptr;
    return false;
  }
  return true;
}

bool OpenAlAudio::OpenLoopback() {
  device_ = alcLoopbackOpenDeviceSOFT(nullptr);
  if (device_ == nullptr || !alcIsRenderFormatSupportedSOFT(DeviceOf(device_), kCaptureRate,
                                                            ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    return false;
  }
  // Plain stereo, the same on every machine: no head-related filtering, and floats, which the
  // library does not dither, so silence is exactly zero. The limiter is on as on the system's
  // device, where it is what keeps a pile of sounds from clipping.
  const int attributes[] = {ALC_FREQUENCY,
                            kCaptureRate,
                            ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_TRUE,
                            0};
  loopback_ = true;
  return MakeContext(attributes);
}

bool OpenAlAudio::MakeContext(const int* attributes) {
  context_ = alcCreateContext(DeviceOf(device_), attributes);
  if (context_ == nullptr || !alcMakeContextCurrent(static_cast<ALCcontext*>(context_))) {
    return false;
  }
  alDistanceModel(AL_NONE);
  return true;
}

std::unique_ptr<AudioVoice> OpenAlAudio::CreateVoice() {
  auto voice = std::make_unique<OpenAlVoice>(*this);
  voices_.push_back(voice.get());
  return voice;
}

void OpenAlAudio::Forget(OpenAlVoice& voice) {
  std::erase(voices_, &voice);
}

float OpenAlAudio::outputGain(AudioOutput output) const {
  const auto index = static_cast<std::size_t>(output);
  return gains_[index] * kBalance[index];
}

void OpenAlAudio::SetOutputGain(AudioOutput output, float gain) {
  if (output == AudioOutput::Unrouted) {
    return;
  }
  gains_[static_cast<int>(output)] = std::max(gain, 0.0f);
  for (OpenAlVoice* voice : voices_) {
    voice->ApplyGain();
  }
}

void OpenAlAudio::SetMasterGain(float gain) {
  alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

void OpenAlAudio::PauseAll() {
  if (paused_) {
    return;
  }
  paused_ = true;
  for (OpenAlVoice* voice : voices_) {
    voice->Pause();
  }
}

void OpenAlAudio::ResumeAll() {
  if (!paused_) {
    return;
  }
  paused_ = false;
  for (OpenAlVoice* voice : voices_) {
    voice->Resume();
  }
}

void OpenAlAudio::SetSuspended(bool suspended) {
  if (suspended == suspended_) {
    return;
  }
  suspended_ = suspended;
  if (!loopback_) {
    if (suspended) {
      alcDevicePauseSOFT(DeviceOf(device_));
    } else {
      alcDeviceResumeSOFT(DeviceOf(device_));
    }
  }
}

unsigned int OpenAlAudio::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    return it->second.second;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const std::vector<std::int16_t>& samples = clip->samples();
  alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
               samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
               clip->sampleRate());
  buffers_.emplace(clip.get(), std::make_pair(clip, buffer));
  return buffer;
}

void OpenAlAudio::Service() {
  // A voice may be made or removed by nothing here, but copy anyway: starts call back.
  const std::vector<OpenAlVoice*> voices = voices_;
  for (OpenAlVoice* voice : voices) {
    voice->Service(clock_);
  }
}

std::optional<double> OpenAlAudio::NextStart() const {
  std::optional<double> next;
  for (const OpenAlVoice* voice : voices_) {
    if (const std::optional<double> start = voice->pendingStart()) {
      next = next ? std::min(*next, *start) : *start;
    }
  }
  return next;
}

void OpenAlAudio::Update(float dt) {
  if (suspended_ || dt <= 0.0f) {
    return;
  }
  if (!loopback_) {
    clock_ += dt;
    Service();
    return;
  }
  owed_ += static_cast<double>(dt) * kCaptureRate;
  auto frames = static_cast<std::int64_t>(std::floor(owed_));
  owed_ -= static_cast<double>(frames);
  while (frames > 0) {
    Service();
    std::int64_t chunk = std::min<std::int64_t>(frames, kRenderChunk);
    // A delayed start begins on its own sample, not at the next piece.
    if (const std::optional<double> start = NextStart()) {
      const auto until = static_cast<std::int64_t>(std::ceil(*start * kCaptureRate)) - rendered_;
      chunk = std::clamp<std::int64_t>(until, 1, chunk);
    }
    Render(static_cast<int>(chunk));
    frames -= chunk;
  }
  Service();
}

void OpenAlAudio::Render(int frames) {
  scratch_.resize(static_cast<std::size_t>(frames) * 2);
  alcRenderSamplesSOFT(DeviceOf(device_), scratch_.data(), frames);
  if (keep_) {
    for (const float s : scratch_) {
      clipped_ += std::abs(s) > 1.0f;
      captured_.push_back(
          static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    }
  }
  rendered_ += frames;
  clock_ = static_cast<double>(rendered_) / kCaptureRate;
}

std::vector<std::uint8_t> OpenAlAudio::CaptureWav() const {
  const auto bytes = static_cast<std::uint32_t>(captured_.size() * sizeof(std::int16_t));
  std::vector<std::uint8_t> out;
  out.reserve(44 + bytes);
  PutTag(out, "RIFF");
  PutLe(out, 36 + bytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 2, 2);
  PutLe(out, kCaptureRate, 4);
  PutLe(out, kCaptureRate * 4, 4);
  PutLe(out, 4, 2);
  PutLe(out, 16, 2);
  PutTag(out, "data");
  PutLe(out, bytes, 4);
  for (const std::int16_t s : captured_) {
    PutLe(out, static_cast<std::uint16_t>(s), 2);
  }
  return out;
}

}  // namespace jelly
