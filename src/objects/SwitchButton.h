#pragma once

#include "engine/Component.h"

namespace jelly {

// A trigger the player toggles by passing through it; its objects follow the toggle.
class SwitchButton : public Component {
 public:
  enum class SwitchButtonState { ON = 0, OFF = 1 };

  SwitchButtonState State() const { return state; }

  void Awake() override { state = SwitchButtonState::OFF; }
  KeyPart WriteKey(KeyWriter& key) const override;
  void OnTriggerEnter(Collider& other) override;
  bool UsesFrameHooks() const override { return false; }

 private:
  SwitchButtonState state = SwitchButtonState::OFF;
};

}  // namespace jelly
