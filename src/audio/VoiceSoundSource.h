#pragma once

#include <memory>

#include "core/SoundSource.h"
#include "platform/AudioVoice.h"

namespace jelly {

// A block's own sound player (the laser hum) over a voice of the audio device.
class VoiceSoundSource final : public SoundSource {
 public:
  explicit VoiceSoundSource(std::unique_ptr<AudioVoice> voice) : voice_(std::move(voice)) {}

  void Play() override { voice_->Play(); }
  void Stop() override { voice_->Stop(); }
  bool isPlaying() const override { return voice_->isPlaying(); }

 private:
  std::unique_ptr<AudioVoice> voice_;
};

}  // namespace jelly
