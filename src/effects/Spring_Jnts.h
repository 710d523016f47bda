#pragma once

#include <glm/glm.hpp>

#include "core/SoftBodyJoint.h"
#include "engine/Component.h"

namespace jelly {

class Transform;

// One joint of the mubble's soft body: a damped spring that pulls it back to its rest offset
// from the body's centre. Works per frame, not per second, after every other update.
class Spring_Jnts : public Component, public SoftBodyJoint {
 public:
  bool DrawingOnly() const override { return true; }
  explicit Spring_Jnts(Transform* root) : root(root) {}

  void Awake() override;
  void LateUpdate(float dt) override;

  void FirstImpulse(const glm::vec3& dir) override;
  void AddSmash() override;

  // Where the spring pulls the joint: the root plus the rest offset at the body's scale.
  glm::vec3 RestPosition() const;
  float squash() const { return diferent; }

  Transform* root;
  float k = 0.025f;
  float d = 0.55f;

 private:
  glm::vec3 distanceToRoot{0.0f};
  float dist = 0.0f;
  float scale = 1.0f;
  float diferent = 0.0f;
  glm::vec3 pos{0.0f};
  glm::vec3 vel{0.0f};
};

}  // namespace jelly
