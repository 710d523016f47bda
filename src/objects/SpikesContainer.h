#pragma once

#include <array>

#include "engine/Component.h"

namespace jelly {

class DesertSpikes;

// Drives every desert spikes under it in step, on a fixed 3.6-second cycle that runs from the
// start of the level whatever happens: warning at 1.5 s, out at 2.0 s, retracting at 2.5 s,
// harmless again at 2.9 s.
class SpikesContainer : public Component {
 public:
  enum class States { PREACTIVE = 0, ACTIVE = 1, END = 2, DESACTIVE = 3, RESET = 4 };

  static constexpr float preActiveTime = 1.5f;
  static constexpr float activeTime = 0.5f;
  static constexpr float endCheck = 0.4f;
  static constexpr float desactiveTime = 0.5f;
  static constexpr float resetTime = 0.7f;

  // True for the container of a level: an empty one then removes itself.
  explicit SpikesContainer(bool onLevel = false) : onLevel(onLevel) {}
  void SetOnLevel(bool value) { onLevel = value; }

  States State() const { return state; }
  float CurrentTime() const { return currentTime; }

  KeyPart WriteKey(KeyWriter& key) const override;
  void Awake() override;
  void Update(float dt) override;

 private:
  static float WaitOf(States s);

  States state = States::PREACTIVE;
  bool onLevel;
  float currentTime = 0.0f;
};

}  // namespace jelly
