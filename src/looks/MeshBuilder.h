#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Mesh.h"

namespace jelly {

// Assembles a model from flat-shaded pieces in the frame of one cell (x and z in [-0.5, 0.5],
// y in [0, 1] for a full block).
class MeshBuilder {
 public:
  // An axis-aligned box from `low` to `high`; `top` colours its upward face (the sides and the
  // bottom take `colour`).
  MeshBuilder& Box(const glm::vec3& low, const glm::vec3& high, const glm::vec4& colour);
  MeshBuilder& Box(const glm::vec3& low, const glm::vec3& high, const glm::vec4& colour,
                   const glm::vec4& top);
  // A convex outline in the xz plane (corners in order) pulled up from y0 to y1: top, bottom and
  // one side face per edge.
  MeshBuilder& Prism(std::span<const glm::vec2> outline, float y0, float y1,
                     const glm::vec4& colour, const glm::vec4& top);
  // A pyramid over a convex outline at y0 with its apex at `apex`.
  MeshBuilder& Pyramid(std::span<const glm::vec2> outline, float y0, const glm::vec3& apex,
                       const glm::vec4& colour);
  // A flat face; its normal comes from the winding, turned to face `outward`.
  MeshBuilder& Face(std::initializer_list<glm::vec3> corners, const glm::vec3& outward,
                    const glm::vec4& colour);
  // A flat convex polygon (corners in order), its normal turned to face `outward`.
  MeshBuilder& Polygon(std::span<const glm::vec3> corners, const glm::vec3& outward,
                       const glm::vec4& colour);
  // Another mesh, turned by `yawDegrees` about the vertical axis and then moved by `offset`.
  MeshBuilder& Append(const Mesh& other, const glm::vec3& offset = glm::vec3(0.0f),
                      float yawDegrees = 0.0f);
  // Another mesh under a rigid `transform` (rotation and translation only).
  MeshBuilder& Append(const Mesh& other, const glm::mat4& transform);

  const Mesh& mesh() const { return mesh_; }
  Mesh Build() && { return std::move(mesh_); }

  // A regular polygon of `corners` corners and circumradius `radius` about `centre`, the first
  // corner at `phaseDegrees` from +x.
  static std::vector<glm::vec2> Regular(int corners, float radius, float phaseDegrees = 0.0f,
                                        const glm::vec2& centre = glm::vec2(0.0f));

 private:
  Mesh mesh_;
};

}  // namespace jelly
