#include <gtest/gtest.h>

#include "engine/Mesh.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"

namespace jelly {
namespace {

// Every triangle is flat with its normal, faces outwards from `inside`, and stays in the cell.
void ExpectClosedFlatShape(const Mesh& mesh, const glm::vec3& inside) {
  ASSERT_TRUE(mesh.IsValid());
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const glm::vec3& a = mesh.positions[mesh.indices[t]];
    const glm::vec3& b = mesh.positions[mesh.indices[t + 1]];
    const glm::vec3& c = mesh.positions[mesh.indices[t + 2]];
    const glm::vec3 n = mesh.normals[mesh.indices[t]];
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(b - a, n), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(c - a, n), 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(a - inside, n), 0.0f) << "triangle " << t / 3 << " faces inwards";
    EXPECT_GT(glm::length(glm::cross(b - a, c - a)), 1e-4f) << "degenerate triangle";
  }
  for (const glm::vec3& p : mesh.positions) {
    EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(p - glm::vec3(0, 0.5f, 0)), glm::vec3(0.5f))));
  }
}

TEST(Mesh, CubeStandsOnItsReferencePoint) {
  const Mesh cube = Mesh::Cube({0.5f, 0.5f, 1, 1});
  EXPECT_EQ(cube.vertexCount(), 24u);
  EXPECT_EQ(cube.indices.size(), 36u);
  ExpectClosedFlatShape(cube, {0, 0.5f, 0});
  glm::vec3 low(1e9f);
  glm::vec3 high(-1e9f);
  for (const glm::vec3& p : cube.positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  EXPECT_EQ(low, glm::vec3(-0.5f, 0, -0.5f));
  EXPECT_EQ(high, glm::vec3(0.5f, 1, 0.5f));
  // One face per direction.
  for (const glm::vec3 n : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                            glm::vec3(0, -1, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
    EXPECT_EQ(std::count(cube.normals.begin(), cube.normals.end(), n), 4);
  }
  for (const glm::vec4& c : cube.colors) {
    EXPECT_EQ(c, glm::vec4(0.5f, 0.5f, 1, 1));
  }
}

TEST(Mesh, RampMatchesTheWedgeCollider) {
  const Mesh ramp = Mesh::Ramp();
  ExpectClosedFlatShape(ramp, {0, 0.3f, -0.2f});
  // The slope rises from the bottom of the +z face to the top of the -z face, exactly where the
  // ramp's collider has it: drop rays on both and compare the heights.
  World world;
  world.CreateObject("Ramp").AddComponent<WedgeCollider>();
  for (const float z : {-0.4f, -0.1f, 0.2f, 0.45f}) {
    const auto hit = world.probes().Raycast({0.1f, 5, z}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.5f - z, 1e-4f);
    int facesAbove = 0;
    for (std::size_t t = 0; t < ramp.indices.size(); t += 3) {
      const glm::vec3& a = ramp.positions[ramp.indices[t]];
      const glm::vec3& n = ramp.normals[ramp.indices[t]];
      if (n.y > 0.0f) {
        // The slope's plane, read at (0.1, z).
        const float y = a.y - (n.x * (0.1f - a.x) + n.z * (z - a.z)) / n.y;
        EXPECT_NEAR(y, hit->point.y, 1e-4f);
        EXPECT_NEAR(glm::distance(n, hit->normal), 0.0f, 1e-4f);
        ++facesAbove;
      }
    }
    EXPECT_EQ(facesAbove, 2);  // the slope's two triangles
  }
}

TEST(Mesh, ValidityCatchesMismatchedData) {
  Mesh mesh = Mesh::Cube();
  EXPECT_TRUE(mesh.IsValid());
  mesh.indices.back() = 24;
  EXPECT_FALSE(mesh.IsValid());
  mesh = Mesh::Cube();
  mesh.colors.pop_back();
  EXPECT_FALSE(mesh.IsValid());
  mesh = Mesh::Cube();
  mesh.indices.pop_back();
  EXPECT_FALSE(mesh.IsValid());
}

}  // namespace
}  // namespace jelly
