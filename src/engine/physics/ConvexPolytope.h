#pragma once

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace jelly {

// A box or a ramp wedge placed in the world, in the form the separating-axis test wants:
// corners, face normal directions and edge directions (all world space, directions unit length).
struct ConvexPolytope {
  std::array<glm::vec3, 8> corners{};
  std::array<glm::vec3, 4> normals{};
  std::array<glm::vec3, 4> edges{};
  int cornerCount = 0;
  int normalCount = 0;
  int edgeCount = 0;
  glm::vec3 aabbMin{0.0f};
  glm::vec3 aabbMax{0.0f};

  // The unit cube [-0.5, 0.5]^3, or the wedge of it under y + z <= 0, through `shapeToWorld`
  // (which must be invertible).
  static ConvexPolytope FromUnitShape(const glm::mat4& shapeToWorld, bool wedge);
  static ConvexPolytope FromOrientedBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                        const glm::quat& orientation);

  // True when the two solids share more than a sliver: the penetration depth along every
  // separating-axis candidate exceeds `epsilon`, so solids that only touch do not overlap.
  bool Overlaps(const ConvexPolytope& other, float epsilon) const;

 private:
  void FitBounds();
  // Penetration depth of the two projections onto `axis`.
  float Depth(const ConvexPolytope& other, const glm::vec3& axis) const;
};

}  // namespace jelly
