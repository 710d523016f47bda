#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

// How an emitter throws its particles. Sizes are world units, times seconds.
struct ParticleSettings {
  float rate = 12.0f;        // particles per second while playing and looping
  int burst = 0;             // particles thrown at once by Play()
  bool looping = true;       // keeps emitting at `rate`; otherwise only the burst
  float lifetime = 1.0f;     // the longest a particle lives
  float minLifetime = 0.6f;  // lifetimes are drawn from [minLifetime, lifetime]
  float speed = 0.8f;        // start speed along the emission direction
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  float spread = 0.4f;   // 0 straight along direction, 1 any way at all
  float radius = 0.3f;   // particles start within this distance of the emitter
  float gravity = 0.0f;  // downward acceleration
  float startSize = 0.14f;
  float endSize = 0.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
};

struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
};

// A particle emitter: simulated on the game side, drawn by the renderer as camera-facing,
// alpha-blended quads while its object is active. Stopping ends the emission; the particles in
// the air live out their time.
class ParticleSystem : public Component {
 public:
  bool DrawingOnly() const override { return true; }
  explicit ParticleSystem(bool playOnAwake = true, const ParticleSettings& settings = {})
      : settings_(settings), playing_(playOnAwake) {}

  void Play();
  void Stop() { playing_ = false; }
  void Pause() { paused_ = true; }
  bool isPlaying() const { return playing_; }

  const ParticleSettings& settings() const { return settings_; }
  void SetSettings(const ParticleSettings& settings) { settings_ = settings; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Size and colour of a particle at its age.
  float SizeOf(const Particle& p) const;
  glm::vec4 ColorOf(const Particle& p) const;

  void Update(float dt) override;

 private:
  void Emit(int count);

  ParticleSettings settings_;
  bool playing_;
  bool paused_ = false;
  float owed_ = 0.0f;  // fraction of a particle carried to the next frame
  std::vector<Particle> particles_;
};

}  // namespace jelly
