#pragma once

#include <glm/glm.hpp>

#include "core/StalactiteBlock.h"
#include "engine/Component.h"

namespace jelly {

class GameObject;
class MeshRenderer;
class ParticlePlayer;
class StalactiteShadow;

// A stalactite hanging over the stage: when a piece is directly beneath it, it trembles for half
// a second and drops, faster every frame, to the floor found under it when the level started (or
// onto a block that has come between), killing a player or breaking an ice cube in its way.
class StalactiteCube : public Component, public StalactiteBlock {
 public:
  static constexpr float kStartVelocity = 10.0f;
  static constexpr float maxVelocity = 30.0f;
  // Speed added per frame while falling.
  static constexpr float acceleration = 0.3f;
  static constexpr float MaxDelayTime = 0.5f;
  // Hung higher than this, it drops without trembling.
  static constexpr float kNoTrembleHeight = 20.0f;
  // Where one with nothing at all beneath it falls to: straight down, out of the stage.
  static constexpr float kFallOutHeight = -30.0f;
  static constexpr const char* kFallHitFx = "AudioEvents/FallHit";
  static constexpr const char* kShadowPath = "Prefabs/Editor/Stalactite_Shadow";

  // The play form of a stalactite placed in the editor: its shadow on the floor where it was
  // placed, itself lifted under the ceiling above (or high up without one), falling behaviour on.
  static StalactiteCube& ConvertForPlay(GameObject& object);

  const glm::vec3& EndPosition() const { return endPosition; }
  void SetShadow(StalactiteShadow* value) { shadow = value; }
  bool IsFalling() const { return falling; }
  float Velocity() const { return velocity; }

  KeyPart WriteKey(KeyWriter& key) const override;
  void ResetObject() override;
  void Awake() override;
  void Update(float dt) override;

 private:
  void DropStalactite(float dt);
  void Crush();
  void ShakeCamera();
  // Stops the fall's particles and light.
  void StopFallEffects();
  float StartDelay() const;
  // A piece right beneath sets it off.
  void WatchBelow();
  // A block that has come under it since the level began (an elevator going up) is landed on.
  void LandOnWhatCameBelow();

  glm::vec3 startPosition{0.0f};
  glm::vec3 endPosition{0.0f};
  // The landing point found when the level began, which a restart brings back.
  glm::vec3 floorPosition{0.0f};
  float velocity = kStartVelocity;
  bool falling = false;
  float delayTime = 0.0f;
  StalactiteShadow* shadow = nullptr;
  ParticlePlayer* fallParticles = nullptr;
  MeshRenderer* lightFall = nullptr;
};

}  // namespace jelly
