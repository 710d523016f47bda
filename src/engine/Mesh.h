#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

namespace jelly {

// Triangles with a normal and a colour per vertex, built in code. Faces are flat: every face has
// vertices of its own, so edges stay sharp under the light.
struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;
  std::vector<std::uint32_t> indices;

  std::size_t vertexCount() const { return positions.size(); }
  // Every attribute has one entry per vertex and every index names a vertex.
  bool IsValid() const;

  // Appends a flat convex face (a triangle fan over the corners, in order).
  void AddFace(std::initializer_list<glm::vec3> corners, const glm::vec3& normal,
               const glm::vec4& color);
  void SetColor(const glm::vec4& color);

  // A unit cube standing on its reference point, the centre of its bottom face: x and z in
  // [-0.5, 0.5], y in [0, 1].
  static Mesh Cube(const glm::vec4& color = glm::vec4(1.0f));
  // The cube cut by a slope that rises from the bottom of its +z face to the top of its -z face.
  static Mesh Ramp(const glm::vec4& color = glm::vec4(1.0f));
};

}  // namespace jelly
