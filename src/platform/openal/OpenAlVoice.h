#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/AudioVoice.h"
#include "platform/VorbisStream.h"

namespace jelly {

class OpenAlAudio;

// One voice on OpenAL Soft: a source for its clip (fed piece by piece from the decoder when the
// clip is streamed) and a source per one-shot still sounding.
class OpenAlVoice final : public AudioVoice {
 public:
  explicit OpenAlVoice(OpenAlAudio& device);
  OpenAlVoice(const OpenAlVoice&) = delete;
  OpenAlVoice& operator=(const OpenAlVoice&) = delete;
  ~OpenAlVoice() override;

  void SetOutput(AudioOutput output) override;
  void SetClip(std::shared_ptr<const AudioClip> clip) override;
  const std::shared_ptr<const AudioClip>& clip() const override { return clip_; }
  void SetVolume(float volume) override;
  float volume() const override { return volume_; }
  void SetPitch(float pitch) override;
  float pitch() const override { return pitch_; }
  void SetLoop(bool loop) override;
  void Play() override;
  void PlayDelayed(float seconds) override;
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) override;
  void Stop() override;
  bool isPlaying() const override;

  // From the device.
  void ApplyGain();
  std::optional<double> pendingStart() const { return pendingStart_; }
  // Starts a delayed clip that is due, refills the stream, lets finished one-shots go.
  void Service(double clock);
  void Pause();
  void Resume();

 private:
  struct Shot {
    unsigned int source;
    float volumeScale;
  };
  static constexpr int kStreamBuffers = 4;
  // About 0.19 s of music a buffer at 44.1 kHz: four are queued ahead.
  static constexpr int kStreamFrames = 8192;

  void Start();
  void StopMain();
  // Decodes the next piece of the stream into `buffer`; false at the end of a clip that does
  // not loop.
  bool Fill(unsigned int buffer);
  void Refill();
  float gain(float scale) const;

  OpenAlAudio& device_;
  unsigned int source_ = 0;
  AudioOutput output_ = AudioOutput::Unrouted;
  // The clip the next start plays, and the one playing now (a stream decodes its bytes).
  std::shared_ptr<const AudioClip> clip_;
  std::shared_ptr<const AudioClip> current_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  std::optional<double> pendingStart_;
  // Held by the game's pause while it would be playing.
  bool held_ = false;
  std::unique_ptr<VorbisStream> stream_;
  std::array<unsigned int, kStreamBuffers> streamBuffers_{};
  bool streamEnded_ = false;
  std::vector<std::int16_t> pcm_;
  std::vector<Shot> shots_;
};

}  // namespace jelly
