#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "core/SandBlock.h"
#include "engine/Component.h"
#include "engine/physics/ProbeWorld.h"

namespace jelly {

class GameObject;

// A sand cube: once a piece has passed over it, it waits a moment and drops straight down at a
// constant speed until it lands on something, setting off any resting sand cube it lands on.
class SandCube : public Component, public SandBlock {
 public:
  static constexpr float velocity = 7.0f;
  static constexpr float timeToDelay = 0.1f;
  // Below this height a cube has fallen off the stage and stops.
  static constexpr float kLowest = -30.0f;
  // Deepest column of resting sand looked down when a cube lands on sand.
  static constexpr int kMaxColumn = 64;
  static constexpr const char* kFallHitFx = "AudioEvents/FallHit";

  bool Falling() const { return falling; }
  // Every write counts for the sand challenges, whatever the value.
  void SetFalling(bool value) override;
  // Starts the fall on the next frame, without counting.
  void FallImmediate(bool value);
  bool CanFall(float dt);
  KeyPart WriteKey(KeyWriter& key) const override;
  void ResetObject() override;

  void Awake() override;
  void Update(float dt) override;

 private:
  void FallStep(float dt);
  // Whether the cube has landed (it is then put on top of what it met).
  bool BellowColl();
  std::optional<RayHit> ProbeBelow() const;
  void LandOn(GameObject& ground);
  // Resting, with a column of resting sand down to something solid under it.
  bool Supported() const;

  bool falling = false;
  glm::vec3 startPos{0.0f};
  float timer = 0.0f;
};

}  // namespace jelly
