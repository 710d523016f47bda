#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Mesh.h"

namespace jelly {

// Draws a mesh at its object's transform, tinted by a material colour (multiplied with the
// mesh's vertex colours). Meshes are shared: many cubes draw one cube mesh. Switched off with
// SetEnabled(false); drawn only while its object is active and its layer is in the camera's mask.
class MeshRenderer : public Component {
 public:
  // White: the mesh shows its own vertex colours.
  static constexpr glm::vec4 kUntinted{1.0f};

  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, const glm::vec4& color = kUntinted)
      : mesh_(std::move(mesh)), color_(color) {}

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }

  bool UsesFrameHooks() const override { return false; }
  // No key of its own: it only shows.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }

 private:
  std::shared_ptr<const Mesh> mesh_;
  glm::vec4 color_ = kUntinted;
};

}  // namespace jelly
