/*
 * Builds flat-shaded meshes face by face: Cube and Ramp work out corners and normals, and AddFace
 * appends them so that the vertex arrays stay equally long, as IsValid demands.
 */
#include "engine/Mesh.h"

#include <algorithm>

namespace jelly {

bool Mesh::IsValid() const {
  const std::size_t n = positions.size();
  return normals.size() == n && colors.size() == n && indices.size() % 3 == 0 &&
         std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

void Mesh::AddFace(std::initializer_list<glm::vec3> corners, const glm::vec3& normal,
                   const glm::vec4& color) {
  const auto first = static_cast<std::uint32_t>(positions.size());
  for (const glm::vec3& corner : corners) {
    positions.push_back(corner);
    normals.push_back(normal);
    colors.push_back(color);
  }
  // With four corners and first at 8 this gives the triangles 8, 9, 10 and 8, 10, 11. Fewer than
  // three corners add no triangle.
  for (std::uint32_t i = 2; i < corners.size(); ++i) {
    indices.insert(indices.end(), {first, first + i - 1, first + i});
  }
}

void Mesh::SetColor(const glm::vec4& color) {
  std::fill(colors.begin(), colors.end(), color);
}

Mesh Mesh::Cube(const glm::vec4& color) {
  Mesh mesh;
  const glm::vec3 centre(0.0f, 0.5f, 0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 u(0.0f);
    glm::vec3 v(0.0f);
    // Picks the two axes other than the normal's: for axis 1, u lies along z and v along x. At
    // half a unit each, the corners span a unit square.
    u[(axis + 1) % 3] = 0.5f;
    v[(axis + 2) % 3] = 0.5f;
    for (const float side : {1.0f, -1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = side;
      const glm::vec3 c = centre + normal * 0.5f;
      mesh.AddFace({c - u - v, c + u - v, c + u + v, c - u + v}, normal, color);
    }
  }
  return mesh;
}

Mesh Mesh::Ramp(const glm::vec4& color) {
  Mesh mesh;
  const float h = 0.5f;
  mesh.AddFace({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, -1, 0}, color);
  mesh.AddFace({{-h, 0, -h}, {-h, 1, -h}, {h, 1, -h}, {h, 0, -h}}, {0, 0, -1}, color);
  // The slope drops one unit of y over one unit of z, so its normal leans equally towards both,
  // about (0, 0.71, 0.71).
  mesh.AddFace({{-h, 0, h}, {h, 0, h}, {h, 1, -h}, {-h, 1, -h}}, glm::normalize(glm::vec3(0, 1, 1)),
               color);
  for (const float x : {h, -h}) {
    mesh.AddFace({{x, 0, h}, {x, 0, -h}, {x, 1, -h}}, {x * 2.0f, 0, 0}, color);
  }
  return mesh;
}

}  // namespace jelly
