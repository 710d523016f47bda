#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class Transform;

// The optional pick-up of a level: it turns in place until a sliding piece (a player or an ice
// cube) passes through it, then hides, counts "gem" and throws its collect effect towards the
// camera. It probes the unit below its own position, so it sits at the middle of its cell's
// height: a piece standing at p passes through a gem at p + (0, 0.5, 0).
class Gem : public Component {
 public:
  // Degrees added to the turn every frame.
  float velocity = 1.0f;

  // The collect effect's template path and the point it is thrown from.
  void SetCollectParticles(std::string templatePath, Transform* point);
  bool Earned() const { return earned; }
  float TurnAngle() const { return y; }

  void Awake() override;
  void Update(float dt) override;
  KeyPart WriteKey(KeyWriter& key) const override;
  void ResetObject() override;

 private:
  void Collect();
  void SpawnCollectEffect();

  std::string collectParticles;
  Transform* collectParticlesPoint = nullptr;
  bool earned = false;
  float y = 0.0f;
  glm::vec3 originalScale{1.0f};
  std::string audioFx;
};

}  // namespace jelly
