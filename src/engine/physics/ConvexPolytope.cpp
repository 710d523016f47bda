/*
 * Places a box or wedge in world space and tests two such solids for overlap with the
 * separating-axis method. The two factories fill corners, face normals and edge directions and end
 * with FitBounds; Overlaps then looks for one axis on which the solids are apart, trying the cheap
 * bounds first, then the face normals, then the cross products of edges.
 */
#include "engine/physics/ConvexPolytope.h"

#include <algorithm>
#include <limits>

namespace jelly {

namespace {

// The index bits give the signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101) is +x,
// -y, +z. kWedgeCorners depends on this order.
constexpr std::array<glm::vec3, 8> kCubeCorners{{{-0.5f, -0.5f, -0.5f},
                                                 {0.5f, -0.5f, -0.5f},
                                                 {-0.5f, 0.5f, -0.5f},
                                                 {0.5f, 0.5f, -0.5f},
                                                 {-0.5f, -0.5f, 0.5f},
                                                 {0.5f, -0.5f, 0.5f},
                                                 {-0.5f, 0.5f, 0.5f},
                                                 {0.5f, 0.5f, 0.5f}}};
// The wedge keeps the bottom face and the top edge of the back face.
constexpr std::array<int, 6> kWedgeCorners{0, 1, 4, 5, 2, 3};
// Normal of the plane y + z = 0, which holds corners 2 and 3 as well as 4 and 5. Its length is
// corrected after the transform.
constexpr glm::vec3 kSlopeNormal{0.0f, 1.0f, 1.0f};
// The slope meets the side faces along this direction.
constexpr glm::vec3 kSlopeEdge{0.0f, 1.0f, -1.0f};

}  // namespace

ConvexPolytope ConvexPolytope::FromUnitShape(const glm::mat4& shapeToWorld, bool wedge) {
  ConvexPolytope p;
  const glm::mat3 linear(shapeToWorld);
  // Normals go through the inverse transpose so they stay perpendicular under scale and shear.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const glm::vec3 offset(shapeToWorld[3]);
  const auto place = [&](const glm::vec3& c) { p.corners[p.cornerCount++] = linear * c + offset; };
  if (wedge) {
    for (int i : kWedgeCorners) {
      place(kCubeCorners[i]);
    }
  } else {
    for (const glm::vec3& c : kCubeCorners) {
      place(c);
    }
  }
  // Opposite faces share an axis, so three normals and three edge directions describe a box; the
  // wedge adds one of each.
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 unit(0.0f);
    unit[axis] = 1.0f;
    p.normals[p.normalCount++] = glm::normalize(normalMatrix * unit);
    p.edges[p.edgeCount++] = glm::normalize(linear * unit);
  }
  if (wedge) {
    p.normals[p.normalCount++] = glm::normalize(normalMatrix * kSlopeNormal);
    p.edges[p.edgeCount++] = glm::normalize(linear * kSlopeEdge);
  }
  p.FitBounds();
  return p;
}

ConvexPolytope ConvexPolytope::FromOrientedBox(const glm::vec3& center,
                                               const glm::vec3& halfExtents,
                                               const glm::quat& orientation) {
  ConvexPolytope p;
  const glm::mat3 axes = glm::mat3_cast(glm::normalize(orientation));
  const glm::vec3 half = glm::abs(halfExtents);
  for (const glm::vec3& c : kCubeCorners) {
    // Doubling turns the 0.5 of the unit corners into 1, so a half extent of 2 puts corners 2
    // either side of the centre.
    p.corners[p.cornerCount++] = center + axes * (2.0f * c * half);
  }
  for (int axis = 0; axis < 3; ++axis) {
    p.normals[p.normalCount++] = axes[axis];
    p.edges[p.edgeCount++] = axes[axis];
  }
  p.FitBounds();
  return p;
}

void ConvexPolytope::FitBounds() {
  aabbMin = aabbMax = corners[0];
  for (int i = 1; i < cornerCount; ++i) {
    aabbMin = glm::min(aabbMin, corners[i]);
    aabbMax = glm::max(aabbMax, corners[i]);
  }
}

// Spans [0, 2] and [1.5, 4] give min(2 - 1.5, 4 - 0) = 0.5. Separated spans come out negative: [0,
// 1] and [3, 4] give -2. The axis must have unit length, or the result is not a distance that can
// be compared with epsilon.
float ConvexPolytope::Depth(const ConvexPolytope& other, const glm::vec3& axis) const {
  const auto project = [&axis](const ConvexPolytope& p, float& lo, float& hi) {
    lo = std::numeric_limits<float>::infinity();
    hi = -lo;
    for (int i = 0; i < p.cornerCount; ++i) {
      const float d = glm::dot(p.corners[i], axis);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
  };
  float aLo = 0.0f;
  float aHi = 0.0f;
  float bLo = 0.0f;
  float bHi = 0.0f;
  project(*this, aLo, aHi);
  project(other, bLo, bHi);
  return std::min(aHi - bLo, bHi - aLo);
}

bool ConvexPolytope::Overlaps(const ConvexPolytope& other, float epsilon) const {
  // Bounds first: most candidates from the grid are neighbours that only touch.
  for (int axis = 0; axis < 3; ++axis) {
    if (std::min(aabbMax[axis] - other.aabbMin[axis], other.aabbMax[axis] - aabbMin[axis]) <=
        epsilon) {
      return false;
    }
  }
  for (int i = 0; i < normalCount; ++i) {
    if (Depth(other, normals[i]) <= epsilon) {
      return false;
    }
  }
  for (int i = 0; i < other.normalCount; ++i) {
    if (Depth(other, other.normals[i]) <= epsilon) {
      return false;
    }
  }
  // Parallel edge pairs give no axis of their own; the face normals cover them.
  constexpr float kParallel = 1e-6f;
  for (int i = 0; i < edgeCount; ++i) {
    for (int j = 0; j < other.edgeCount; ++j) {
      const glm::vec3 axis = glm::cross(edges[i], other.edges[j]);
      // Both edges have unit length, so this is the squared sine of the angle between them. The
      // threshold also keeps the division below away from zero.
      const float length2 = glm::dot(axis, axis);
      if (length2 > kParallel && Depth(other, axis / std::sqrt(length2)) <= epsilon) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace jelly
