/*
 * Uploads a mesh once as interleaved vertices plus indices and draws many copies of it with one
 * instanced call. The constructor records the layout of the vertex and instance buffers in a
 * vertex array, and Draw refills just the instance buffer before using that record. Construction,
 * drawing and destruction need a current GL context.
 */
#include "render/GpuMesh.h"

#include <cstddef>
#include <vector>

namespace jelly {

namespace {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 color;
};

// Describes one float attribute in the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
// the right buffer must be bound first. Divisor 0 advances per vertex, 1 per instance.
void Attribute(GLuint slot, GLint components, GLsizei stride, std::size_t offset,
               GLuint divisor = 0) {
  glEnableVertexAttribArray(slot);
  glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(slot, divisor);
}

}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
  std::vector<Vertex> vertices;
  vertices.reserve(mesh.vertexCount());
  for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
    vertices.push_back({mesh.positions[i], mesh.normals[i], mesh.colors[i]});
  }
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  // The vertex array stores this binding, so it must already be bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  constexpr auto kVertexSize = static_cast<GLsizei>(sizeof(Vertex));
  Attribute(kPosition, 3, kVertexSize, offsetof(Vertex, position));
  Attribute(kNormal, 3, kVertexSize, offsetof(Vertex, normal));
  Attribute(kColor, 4, kVertexSize, offsetof(Vertex, color));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  constexpr auto kInstanceSize = static_cast<GLsizei>(sizeof(MeshInstance));
  // The matrix takes four slots, one per column; column 2 starts 32 bytes into the model.
  for (GLuint column = 0; column < 4; ++column) {
    Attribute(kModel + column, 4, kInstanceSize,
              offsetof(MeshInstance, model) + column * sizeof(glm::vec4), 1);
  }
  Attribute(kInstanceColor, 4, kInstanceSize, offsetof(MeshInstance, color), 1);
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &instanceBuffer_);
}

void GpuMesh::Draw(const std::vector<MeshInstance>& instances) const {
  glBindVertexArray(vertexArray_);
  // The vertex array does not restore this binding, so it is set again before the upload.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
               instances.data(), GL_STREAM_DRAW);
  // The null pointer means offset 0 in the bound index buffer; an empty list draws no instances.
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
}

}  // namespace jelly
