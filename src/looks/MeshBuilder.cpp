/*
 * Turns boxes, prisms, pyramids and polygons into one flat-shaded triangle mesh. Box goes through
 * Prism, and Prism and Pyramid end in Polygon, which writes the new vertices; Append copies in
 * those of a finished mesh. Both offset their indices by the vertices already there, so pieces can
 * follow one another in any order. Faces share no vertices, which lets each corner carry its own
 * face's normal and colour.
 */
#include "looks/MeshBuilder.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace jelly {

MeshBuilder& MeshBuilder::Box(const glm::vec3& low, const glm::vec3& high,
                              const glm::vec4& colour) {
  return Box(low, high, colour, colour);
}

MeshBuilder& MeshBuilder::Box(const glm::vec3& low, const glm::vec3& high, const glm::vec4& colour,
                              const glm::vec4& top) {
  const std::array<glm::vec2, 4> outline{glm::vec2(low.x, low.z), glm::vec2(high.x, low.z),
                                         glm::vec2(high.x, high.z), glm::vec2(low.x, high.z)};
  return Prism(outline, low.y, high.y, colour, top);
}

MeshBuilder& MeshBuilder::Prism(std::span<const glm::vec2> outline, float y0, float y1,
                                const glm::vec4& colour, const glm::vec4& top) {
  const std::size_t n = outline.size();
  if (n < 3) {
    return *this;
  }
  // The mean of the corners lies inside a convex outline and serves below to tell outside from
  // inside.
  glm::vec2 centre(0.0f);
  for (const glm::vec2& p : outline) {
    centre += p / static_cast<float>(n);
  }
  const auto at = [](const glm::vec2& p, float y) { return glm::vec3(p.x, y, p.y); };
  std::vector<glm::vec3> cap;
  for (const float y : {y1, y0}) {
    cap.clear();
    for (const glm::vec2& p : outline) {
      cap.push_back(at(p, y));
    }
    Polygon(cap, {0.0f, y == y1 ? 1.0f : -1.0f, 0.0f}, y == y1 ? top : colour);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2& a = outline[i];
    const glm::vec2& b = outline[(i + 1) % n];
    // From the centre to the middle of the edge points outwards whichever way round the outline
    // runs. For a square about the origin with its edge at z = -0.5 this gives (0, -0.5), so that
    // side faces -z.
    const glm::vec2 mid = (a + b) * 0.5f - centre;
    Face({at(a, y0), at(b, y0), at(b, y1), at(a, y1)}, {mid.x, 0.0f, mid.y}, colour);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Pyramid(std::span<const glm::vec2> outline, float y0,
                                  const glm::vec3& apex, const glm::vec4& colour) {
  const std::size_t n = outline.size();
  glm::vec3 base(0.0f);
  for (const glm::vec2& p : outline) {
    base += glm::vec3(p.x, y0, p.y) / static_cast<float>(n);
  }
  // Only the sloping sides are added, no face at y0. Each side is turned away from the middle of
  // the base, so the apex may lie above or below it.
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 a(outline[i].x, y0, outline[i].y);
    const glm::vec3 b(outline[(i + 1) % n].x, y0, outline[(i + 1) % n].y);
    Face({a, b, apex}, (a + b + apex) / 3.0f - base, colour);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Face(std::initializer_list<glm::vec3> corners, const glm::vec3& outward,
                               const glm::vec4& colour) {
  return Polygon(std::span<const glm::vec3>(corners.begin(), corners.size()), outward, colour);
}

MeshBuilder& MeshBuilder::Polygon(std::span<const glm::vec3> corners, const glm::vec3& outward,
                                  const glm::vec4& colour) {
  // The first three corners alone fix the plane, so there must be at least three. If those three
  // lie on one line, the whole polygon is dropped, since it would have no normal to divide out.
  const glm::vec3* c = corners.data();
  glm::vec3 normal = glm::cross(c[1] - c[0], c[2] - c[0]);
  const float length = glm::length(normal);
  if (length < 1e-8f) {
    return *this;
  }
  normal /= length;
  // Only the sign counts, so `outward` need not be of unit length. The corners keep their order
  // when the normal flips, so the winding does not tell which side faces out.
  if (glm::dot(normal, outward) < 0.0f) {
    normal = -normal;
  }
  const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
  for (const glm::vec3& corner : corners) {
    mesh_.positions.push_back(corner);
    mesh_.normals.push_back(normal);
    mesh_.colors.push_back(colour);
  }
  // A fan from the first corner, which is why the polygon must be convex: four corners starting at
  // vertex 8 give (8, 9, 10) and (8, 10, 11).
  for (std::uint32_t i = 2; i < corners.size(); ++i) {
    mesh_.indices.insert(mesh_.indices.end(), {first, first + i - 1, first + i});
  }
  return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& other, const glm::vec3& offset, float yawDegrees) {
  // +90 degrees turns +z into +x, as the transforms' yaw does.
  return Append(other, glm::rotate(glm::translate(glm::mat4(1.0f), offset),
                                   glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

MeshBuilder& MeshBuilder::Append(const Mesh& other, const glm::mat4& transform) {
  // Normals take the rotation without the translation. They are not normalised again, so a scaling
  // transform would leave them at the wrong length.
  const glm::mat3 turn(transform);
  const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
  for (std::size_t i = 0; i < other.positions.size(); ++i) {
    mesh_.positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
    mesh_.normals.push_back(turn * other.normals[i]);
    mesh_.colors.push_back(other.colors[i]);
  }
  for (const std::uint32_t index : other.indices) {
    mesh_.indices.push_back(first + index);
  }
  return *this;
}

std::vector<glm::vec2> MeshBuilder::Regular(int corners, float radius, float phaseDegrees,
                                            const glm::vec2& centre) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < corners; ++i) {
    // The angle runs from +x towards the second coordinate, which is z in an outline. Four corners
    // at phase 0 make a diamond with corners on the axes; a phase of 45 gives a square along them.
    const float a = glm::radians(phaseDegrees) +
                    glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(corners);
    outline.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return outline;
}

}  // namespace jelly
