#include "editor/GroundShapes.h"

#include <span>

namespace jelly {

namespace {

constexpr std::array<std::string_view, 6> kTypeNames{"Full",   "Three",  "Corner",
                                                     "Mirror", "Single", "Top"};

// Each shape is a mesh of its own, a shade apart from the others, so that what the tiling
// chose shows on screen.
std::shared_ptr<const Mesh> ShapeMesh(std::size_t type, bool wall, const glm::vec4& topColour) {
  const float shade = 1.0f - 0.05f * static_cast<float>(type) - (wall ? 0.15f : 0.0f);
  Mesh mesh = Mesh::Cube(glm::vec4(shade, shade, shade, 1.0f));
  if (!wall) {
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
      if (mesh.normals[i].y > 0.5f) {
        mesh.colors[i] = topColour;
      }
    }
  }
  return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace

const GroundShapes::Shape* GroundShapes::Find(const Mesh* mesh) const {
  for (std::span<const Shape> set :
       {std::span<const Shape>(meshes), std::span<const Shape>(walls)}) {
    for (const Shape& shape : set) {
      if (shape.mesh.get() == mesh) {
        return &shape;
      }
    }
  }
  return nullptr;
}

std::shared_ptr<const GroundShapes> GroundShapes::Build(std::string_view kind,
                                                        const glm::vec4& topColour) {
  auto shapes = std::make_shared<GroundShapes>();
  for (std::size_t type = 0; type < shapes->meshes.size(); ++type) {
    const std::string name = std::string(kTypeNames[type]) + "_" + std::string(kind);
    shapes->meshes[type] = {name, ShapeMesh(type, false, topColour)};
    if (type < shapes->walls.size()) {
      shapes->walls[type] = {"W" + name, ShapeMesh(type, true, topColour)};
    }
  }
  return shapes;
}

}  // namespace jelly
