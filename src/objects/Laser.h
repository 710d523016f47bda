#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "core/SoundSource.h"
#include "engine/Component.h"

namespace jelly {

class GameObject;
class LineRenderer;

// A laser emitter: every frame it fires a horizontal beam along its forward axis (and, for a
// double laser, also backward), drawn up to the first thing it meets; a player piece in the beam
// dies. A controller on top of a stack turns it by quarter turns. The first laser of a stage
// carries the one hum all lasers share.
class Laser : public Component {
 public:
  static constexpr float angularVelocity = 90.0f;
  static constexpr float kBeamLength = 50.0f;

  // laserType 1 fires forward only, 2 forward and backward.
  explicit Laser(int laserType = 1) : laserType(laserType) {}

  int LaserType() const { return laserType; }
  bool OnRotation() const { return onRotation; }
  // Starts (true) a turn; at rest it also moves the target on by a quarter turn.
  void SetOnRotation(bool value);
  const glm::vec3& LastRot() const { return lastRotation; }
  void SetLastRot(const glm::vec3& value) { lastRotation = value; }
  // The base model under the emitter, removed when the laser stands on something other than
  // ground.
  void SetLaserBase(GameObject* base) { laserBase = base; }
  GameObject* LaserBase() const { return laserBase; }
  bool CarriesHum() const { return hum != nullptr; }

  // Editor: swaps this laser's block for the other kind (single for double and back).
  void ChangeLaser();

  KeyPart WriteKey(KeyWriter& key) const override;
  void ResetObject() override;
  void Start() override;
  void Update(float dt) override;

 private:
  void StartHum();
  void ControlHum();
  void TurnStep(float dt);
  void EndTurn();
  // Casts one beam from the emitter along `axis`; kills a player it meets; returns where it
  // ends, or nothing when it meets nothing.
  bool Fire(const glm::vec3& axis, glm::vec3& end) const;
  bool AtRest() const;

  LineRenderer* laser = nullptr;
  GameObject* laserBase = nullptr;
  int laserType;
  bool onRotation = false;
  glm::vec3 lastRotation{0.0f};
  glm::vec3 startRotation{0.0f};
  std::unique_ptr<SoundSource> hum;
};

}  // namespace jelly
