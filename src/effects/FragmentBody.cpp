#include "effects/FragmentBody.h"

#include <algorithm>

#include "core/UtilsVorbel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ProbeWorld.h"

namespace jelly {

namespace {

// One physics step of the engine the kill forces were tuned for.
constexpr float kForceStep = 0.02f;
// The fastest a fragment flies: a hard kill must not throw it through a wall in one frame.
constexpr float kMaxSpeed = 14.0f;
constexpr float kRestitution = 0.35f;
constexpr float kFriction = 0.55f;
// Slower than this on the floor, it stops.
constexpr float kSettleSpeed = 0.35f;

}  // namespace

void FragmentBody::AddForce(const glm::vec3& force) {
  velocity_ += force * kForceStep / mass_;
  const float speed = glm::length(velocity_);
  if (speed > kMaxSpeed) {
    velocity_ *= kMaxSpeed / speed;
  }
}

bool FragmentBody::Probe(const glm::vec3& from, const glm::vec3& direction, float length,
                         RayHit& hit) const {
  for (const RayHit& h : world().probes().RaycastAll(from, direction, length)) {
    if (h.collider->isTrigger() || h.object->CompareTag(tags::Player) ||
        h.object->CompareTag(tags::StalactiteCube)) {
      continue;
    }
    hit = h;
    return true;
  }
  return false;
}

void FragmentBody::Bounce(const RayHit& hit, float halfSize) {
  const glm::vec3 n = hit.normal;
  const float into = glm::dot(velocity_, n);
  if (into < 0.0f) {
    velocity_ -= (1.0f + kRestitution) * into * n;
    // Rubbing along the surface slows it and its spin.
    velocity_ -= (velocity_ - glm::dot(velocity_, n) * n) * kFriction;
    spin_ *= 1.0f - kFriction;
  }
  transform().SetPosition(hit.point + n * halfSize);
  if (n.y > 0.5f && glm::length(velocity_) < kSettleSpeed) {
    velocity_ = glm::vec3(0.0f);
    spin_ = glm::vec3(0.0f);
  }
}

void FragmentBody::Update(float dt) {
  if (sleeping() || dt <= 0.0f) {
    return;
  }
  Transform& self = transform();
  const float halfSize = 0.5f * std::max(self.lossyScale().y, 0.01f);
  velocity_.y -= kGravity * dt;
  const glm::vec3 from = self.position();
  const glm::vec3 step = velocity_ * dt;
  const float length = glm::length(step);
  RayHit hit;
  if (length > 0.0f && Probe(from, step / length, length + halfSize, hit)) {
    Bounce(hit, halfSize);
  } else {
    self.SetPosition(from + step);
    // Resting on a floor: gravity alone must not sink it in.
    if (Probe(self.position(), {0.0f, -1.0f, 0.0f}, halfSize, hit)) {
      Bounce(hit, halfSize);
    }
  }
  if (glm::length(spin_) > 0.0f) {
    self.SetLocalRotation(self.localRotation() * glm::quat(glm::radians(spin_ * dt)));
  }
}

}  // namespace jelly
