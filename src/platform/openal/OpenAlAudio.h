#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "platform/AudioDevice.h"

namespace jelly {

class OpenAlVoice;

// The audio device on OpenAL Soft. In the window it opens the system's sound device; when there
// is none, and always in headless runs and tests, it mixes into OpenAL Soft's loopback device,
// which renders exactly when Update asks, and either drops the samples or keeps them (the
// capture). Either way the mix ends in the library's limiter, so sounds that pile up are held
// under full scale instead of clipping. The sound library's own messages are off unless
// ALSOFT_LOGLEVEL says otherwise.
// The library's context is the process's current one: one device at a time per process.
class OpenAlAudio final : public AudioDevice {
 public:
  enum class Output {
    System,   // the real device, falling back to Silent (logged once)
    Silent,   // mixed and dropped
    Capture,  // mixed and kept
  };
  static constexpr int kCaptureRate = 44100;
  // The limiter looks this far ahead, in seconds: what is heard runs that much behind the mix.
  static constexpr double kLimiterLookAhead = 0.001;

  class Passkey {
    friend class OpenAlAudio;
    Passkey() = default;
  };

  // Turns the library's own messages off unless ALSOFT_LOGLEVEL is set. The library reads the
  // setting from the environment, which no thread may read while another changes it: a device
  // opened on a thread of its own is quietened on the main thread first. Create calls it too.
  static void QuietLibrary();
  // Null (logged) when not even the loopback device opens.
  static std::unique_ptr<OpenAlAudio> Create(Output output, Log& log);
  explicit OpenAlAudio(Passkey);
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;
  ~OpenAlAudio() override;

  std::unique_ptr<AudioVoice> CreateVoice() override;
  void SetOutputGain(AudioOutput output, float gain) override;
  void SetMasterGain(float gain) override;
  void PauseAll() override;
  void ResumeAll() override;
  void SetSuspended(bool suspended) override;
  void Update(float dt) override;

  // True when the samples go to the system's device.
  bool system() const { return !loopback_; }
  // Seconds of audio since the device opened (suspensions do not count).
  double clock() const { return clock_; }
  // Capture: the stereo samples rendered so far, interleaved, at kCaptureRate.
  const std::vector<std::int16_t>& captured() const { return captured_; }
  // Samples of the capture that were beyond full scale before they were cut to it.
  std::int64_t clipped() const { return clipped_; }
  // The capture as a WAV file.
  std::vector<std::uint8_t> CaptureWav() const;

  // For the voices.
  float outputGain(AudioOutput output) const;
  bool paused() const { return paused_; }
  // The sound library's buffer of a decoded clip, made on first use.
  unsigned int BufferOf(const std::shared_ptr<const AudioClip>& clip);
  void Forget(OpenAlVoice& voice);

 private:
  bool OpenSystem();
  bool OpenLoopback();
  bool MakeContext(const int* attributes);
  // Starts the delayed voices that are due and keeps the streams fed.
  void Service();
  // The first delayed start still to come, in audio seconds.
  std::optional<double> NextStart() const;
  void Render(int frames);

  void* device_ = nullptr;
  void* context_ = nullptr;
  bool loopback_ = false;
  bool keep_ = false;
  bool paused_ = false;
  bool suspended_ = false;
  double clock_ = 0.0;
  std::int64_t rendered_ = 0;
  double owed_ = 0.0;
  float gains_[3] = {1.0f, 1.0f, 1.0f};
  std::vector<OpenAlVoice*> voices_;
  std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned int>> buffers_;
  std::vector<std::int16_t> captured_;
  std::int64_t clipped_ = 0;
  std::vector<float> scratch_;
};

}  // namespace jelly
