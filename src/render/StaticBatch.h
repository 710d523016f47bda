#pragma once

#include <memory>
#include <vector>

#include "engine/Mesh.h"
#include "render/GpuMesh.h"

namespace jelly {

// Meshes that only one renderer draws (ground cells with their own snow, say) merged into one
// buffer in world space, so a stage of such blocks still takes one call. Rebuilt only when what
// it holds changes: a mesh, a place or a colour.
class StaticBatch {
 public:
  struct Piece {
    std::shared_ptr<const Mesh> mesh;
    MeshInstance instance;
  };

  // The merged pieces, ready to draw once at the origin.
  const GpuMesh& Update(const std::vector<Piece>& pieces);

 private:
  struct Held {
    std::weak_ptr<const Mesh> mesh;
    const Mesh* address;
    MeshInstance instance;
  };

  bool Holds(const std::vector<Piece>& pieces) const;

  std::vector<Held> held_;
  std::unique_ptr<GpuMesh> gpu_;
};

}  // namespace jelly
