#pragma once

#include <GLES3/gl3.h>

#include "engine/Mesh.h"

namespace jelly {

// A mesh uploaded to GPU buffers: one interleaved vertex buffer, one index buffer and the vertex
// array that binds them to the shader's attribute slots.
class GpuMesh {
 public:
  // Attribute slots the shaders declare with layout(location = ...).
  static constexpr GLuint kPosition = 0;
  static constexpr GLuint kNormal = 1;
  static constexpr GLuint kColor = 2;

  explicit GpuMesh(const Mesh& mesh);
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  ~GpuMesh();

  void Draw() const;

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace jelly
