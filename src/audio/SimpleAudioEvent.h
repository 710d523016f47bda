#pragma once

#include <memory>
#include <vector>

#include "audio/AudioEvent.h"
#include "audio/MinMaxRangeAttribute.h"
#include "audio/RangedFloat.h"

namespace jelly {

// One of its clips, drawn uniformly, at a volume and a pitch drawn uniformly from their ranges,
// played once over whatever the player plays.
class SimpleAudioEvent : public AudioEvent {
 public:
  static constexpr MinMaxRangeAttribute kVolumeRange{0.0f, 1.0f};
  static constexpr MinMaxRangeAttribute kPitchRange{0.5f, 2.0f};

  std::vector<std::shared_ptr<const AudioClip>> clips;
  RangedFloat volume{1.0f, 1.0f};
  RangedFloat pitch{1.0f, 1.0f};

  void Play(AudioVoice& source, Random& random) const override;

 protected:
  // Gives the player a clip, volume and pitch; false when there are no clips.
  bool Choose(AudioVoice& source, Random& random) const;
};

}  // namespace jelly
