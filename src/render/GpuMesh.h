#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/Mesh.h"

namespace jelly {

// One copy of a mesh in a draw: where it stands and its material colour.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
};

// A mesh uploaded to GPU buffers: one interleaved vertex buffer, one index buffer, a buffer of
// per-copy data, and the vertex array that binds them to the shader's attribute slots. Every
// draw is instanced, so a stage of many equal blocks takes one call per mesh.
class GpuMesh {
 public:
  // Attribute slots the shaders declare with layout(location = ...).
  static constexpr GLuint kPosition = 0;
  static constexpr GLuint kNormal = 1;
  static constexpr GLuint kColor = 2;
  static constexpr GLuint kModel = 3;  // four columns: 3 to 6
  static constexpr GLuint kInstanceColor = 7;

  explicit GpuMesh(const Mesh& mesh);
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  ~GpuMesh();

  // Draws every instance in one call.
  void Draw(const std::vector<MeshInstance>& instances) const;
  std::size_t triangleCount() const { return static_cast<std::size_t>(indexCount_) / 3; }

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint instanceBuffer_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace jelly
