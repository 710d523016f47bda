/*
 * Moves a joint like a damped spring around a rest point that travels with its root. Awake takes
 * the offset from where the joint stands, so it must be placed beforehand. Velocity and push are
 * applied per call, without the frame time.
 */
#include "effects/Spring_Jnts.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace jelly {

void Spring_Jnts::Awake() {
  pos = transform().position();
  vel = glm::vec3(0.0f);
  if (root != nullptr) {
    distanceToRoot = pos - root->position();
  }
  dist = glm::length(distanceToRoot);
  scale = transform().localScale().x;
}

glm::vec3 Spring_Jnts::RestPosition() const {
  // Without a root the joint counts as at rest, so JellySurface sees no pull.
  return root != nullptr ? root->position() + distanceToRoot * scale : transform().position();
}

void Spring_Jnts::LateUpdate(float) {
  if (root == nullptr) {
    return;
  }
  Transform& self = transform();
  const glm::vec3 euler = self.eulerAngles();
  const float rootYaw = root->eulerAngles().y;
  if (euler.y != rootYaw) {
    self.SetEulerAngles({euler.x, rootYaw, euler.z});
  }
  const glm::vec3 rootPosition = root->position();
  // When the root's scale changes, the joint jumps to its new rest point and skips the spring for
  // this call.
  if (self.localScale() != root->localScale()) {
    self.SetLocalScale(root->localScale());
    scale = root->localScale().x;
    self.SetPosition(rootPosition + distanceToRoot * scale);
    return;
  }
  const glm::vec3 disp = self.position() - RestPosition();
  const float length = glm::length(disp);
  if (length == dist && diferent == 0.0f) {
    return;
  }
  if (length != dist) {
    const glm::vec3 out = self.position() - rootPosition;
    if (glm::length(out) > 0.0f) {
      pos = rootPosition + glm::normalize(out) * dist * scale;
    }
  }
  // After AddSmash the downward push fades by 0.01 a call: -0.14, -0.13 and so on, until it passes
  // zero and is cleared.
  if (diferent < 0.0f) {
    diferent += 0.01f;
  } else if (diferent > 0.0f) {
    diferent = 0.0f;
  }
  const glm::vec3 force = -k * disp - d * vel;
  pos = pos + vel + glm::vec3(0.0f, diferent, 0.0f);
  vel = vel + force;
  self.SetPosition(pos);
}

void Spring_Jnts::FirstImpulse(const glm::vec3& dir) {
  transform().Translate(dir * 0.2f);
}

void Spring_Jnts::AddSmash() {
  diferent = -0.15f;
}

}  // namespace jelly
