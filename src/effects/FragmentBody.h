#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

struct RayHit;

// A simple rigid body for effect fragments: gravity, a push, a spin, and bounces off the
// stage that the probe world reports, until it lies still. It has no collider of its own, so
// the game's probes never see fragments.
class FragmentBody : public Component {
 public:
  // No key of its own: an effect that only shows.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  static constexpr float kGravity = 9.81f;

  explicit FragmentBody(float mass = 1.0f) : mass_(mass) {}

  // A force acting for one physics step, as the pieces' kill operations throw them.
  void AddForce(const glm::vec3& force);
  // Spin in degrees per second about each axis.
  void AddTorque(const glm::vec3& spin) { spin_ += spin; }

  const glm::vec3& velocity() const { return velocity_; }
  const glm::vec3& angularVelocity() const { return spin_; }
  // At rest: the splash then drops the body and the fragment stays where it lies.
  bool sleeping() const { return glm::length(velocity_) < 0.001f && glm::length(spin_) < 0.001f; }

  void Update(float dt) override;

 private:
  // The first solid of the stage along a ray, skipping triggers, pieces and stalactites
  // (falling stalactites must not be stopped by what they crush).
  bool Probe(const glm::vec3& from, const glm::vec3& direction, float length, RayHit& hit) const;
  void Bounce(const RayHit& hit, float halfSize);

  float mass_;
  glm::vec3 velocity_{0.0f};
  glm::vec3 spin_{0.0f};
};

}  // namespace jelly
