#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Mesh.h"

namespace jelly {

class MeshRenderer;
class Spring_Jnts;

// The mubble's smooth body: a rounded blob on the piece whose surface follows the soft-body
// joints. Each vertex moves with the joints near it, more the higher it sits, so the blob
// keeps its footing: a sideways jolt makes it lean and wobble, a squash presses it flat.
class JellySurface : public Component {
 public:
  bool DrawingOnly() const override { return true; }
  static constexpr float kRadius = 0.44f;
  static constexpr float kHeight = 0.82f;

  JellySurface(std::vector<Spring_Jnts*> joints, const glm::vec4& colour);

  void Awake() override;
  void LateUpdate(float dt) override;

  // The drawn body's current height in the piece's frame: below kHeight while squashed.
  float height() const { return height_; }

  // The blob at rest without its face, standing on y = 0, tinted by colour.
  static Mesh BlobMesh(const glm::vec4& colour);
  // The joints' rest offsets from the body's centre, in the piece's frame (the rig's layout).
  static std::vector<glm::vec3> JointOffsets();

 private:
  void Rebuild(const std::vector<glm::vec3>& offsets);

  std::vector<Spring_Jnts*> joints_;
  Mesh rest_;
  std::vector<glm::vec3> anchors_;  // each joint's rest point in the piece's frame
  std::vector<glm::vec3> lastOffsets_;
  MeshRenderer* renderer_ = nullptr;
  float height_ = kHeight;
};

}  // namespace jelly
