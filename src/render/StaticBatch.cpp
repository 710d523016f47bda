/*
 * Merges several meshes into one GPU mesh with their transforms and colours applied. Update keeps
 * the last result while Holds finds the same pieces in the same order, and otherwise rebuilds the
 * mesh and the held list together.
 */
#include "render/StaticBatch.h"

namespace jelly {

bool StaticBatch::Holds(const std::vector<Piece>& pieces) const {
  if (!gpu_ || pieces.size() != held_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Held& h = held_[i];
    // An expired mesh whose address came back is another mesh.
    if (h.address != pieces[i].mesh.get() || h.mesh.expired() ||
        h.instance.model != pieces[i].instance.model ||
        h.instance.color != pieces[i].instance.color) {
      return false;
    }
  }
  return true;
}

const GpuMesh& StaticBatch::Update(const std::vector<Piece>& pieces) {
  if (Holds(pieces)) {
    return *gpu_;
  }
  Mesh merged;
  held_.clear();
  for (const Piece& piece : pieces) {
    const Mesh& mesh = *piece.mesh;
    const glm::mat4& model = piece.instance.model;
    // The inverse transpose keeps normals perpendicular to their surface when the model scales
    // unevenly.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // Each mesh counts its indices from zero, so they shift by the vertices already merged: after
    // a mesh of 24, index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(merged.vertexCount());
    for (std::size_t v = 0; v < mesh.vertexCount(); ++v) {
      merged.positions.push_back(glm::vec3(model * glm::vec4(mesh.positions[v], 1.0f)));
      merged.normals.push_back(normalMatrix * mesh.normals[v]);
      merged.colors.push_back(mesh.colors[v] * piece.instance.color);
    }
    for (std::uint32_t index : mesh.indices) {
      merged.indices.push_back(base + index);
    }
    held_.push_back({piece.mesh, piece.mesh.get(), piece.instance});
  }
  gpu_ = std::make_unique<GpuMesh>(merged);
  return *gpu_;
}

}  // namespace jelly
