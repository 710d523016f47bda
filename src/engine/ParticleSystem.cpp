/*
 * Simulates particles that take their object's position once, when emitted. Play emits a burst at
 * once; Update then ages, moves and drops particles and, while playing and looping, emits more at
 * a steady rate. Size and colour are not stored but blended from age over lifetime when asked for.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

void ParticleSystem::Play() {
  playing_ = true;
  paused_ = false;
  Emit(settings_.burst);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return glm::mix(settings_.startSize, settings_.endSize,
                  std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  return glm::mix(settings_.startColor, settings_.endColor,
                  std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

void ParticleSystem::Update(float dt) {
  if (paused_) {
    return;
  }
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= settings_.gravity * dt;
    p.position += p.velocity * dt;
  }
  // Runs before the new emission, so fresh particles end the frame at age zero.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (playing_ && settings_.looping) {
    // Carries the fraction over between frames: at a rate of 20 and a dt of 0.125, 2.5 are owed, 2
    // are emitted and 0.5 waits for the next frame.
    owed_ += settings_.rate * dt;
    const float whole = std::floor(owed_);
    owed_ -= whole;
    Emit(static_cast<int>(whole));
  }
}

void ParticleSystem::Emit(int count) {
  Random& random = world().random();
  const glm::vec3 origin = transform().position();
  const glm::vec3 axis = glm::length(settings_.direction) > 0.0f
                             ? glm::normalize(settings_.direction)
                             : glm::vec3(0.0f, 1.0f, 0.0f);
  const auto unit = [&random] {
    const glm::vec3 v{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                      random.Range(-1.0f, 1.0f)};
    // A vector of almost no length has no usable direction to normalize, so straight up stands in.
    return glm::length(v) > 1e-4f ? glm::normalize(v) : glm::vec3(0.0f, 1.0f, 0.0f);
  };
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin + unit() * random.Range(0.0f, settings_.radius);
    const glm::vec3 heading = glm::mix(axis, unit(), settings_.spread);
    p.velocity = (glm::length(heading) > 1e-4f ? glm::normalize(heading) : axis) * settings_.speed;
    // The lower bound keeps the division by lifetime in SizeOf and ColorOf away from zero.
    p.lifetime = std::max(random.Range(settings_.minLifetime, settings_.lifetime), 1e-3f);
    particles_.push_back(p);
  }
}

}  // namespace jelly
