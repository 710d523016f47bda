#pragma once

#include <glm/glm.hpp>

#include "core/SplashEffect.h"
#include "engine/Component.h"

namespace jelly {

// A burst of fragments (its descendants with a FragmentBody) thrown when a piece dies. They fly,
// land and lie still; a moment later they shrink and sink into the stage, and the splash
// removes itself.
class MubbleSplash : public Component, public SplashEffect {
 public:
  // No key of its own: an effect that only shows.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  void AddImpulse(const glm::vec3& dir, int force) override;

  void Start() override;
  void Update(float dt) override;

  float timeToDisapear = 1.0f;

 private:
  // True while a fragment still flies; drops the bodies that came to rest.
  bool SettleFragments();
  void SinkAway(float dt);

  glm::vec3 impulse{0.0f};
  int force = 0;
  glm::vec3 disapearPos{0.0f};
  float timer = 0.0f;
};

}  // namespace jelly
