/*
 * Builds the named shapes of one ground kind and finds a shape again from the mesh being drawn.
 */
#include "editor/GroundShapes.h"

#include <span>

#include "engine/Templates.h"
#include "looks/GroundLooks.h"

namespace jelly {

namespace {

// In the order of GroundType: the same index picks the name here and, cast to a Tile, the look.
constexpr std::array<std::string_view, 6> kTypeNames{"Full",   "Three",  "Corner",
                                                     "Mirror", "Single", "Top"};

std::shared_ptr<const Mesh> ShapeMesh(Templates& templates, WorldKind world, std::size_t type,
                                      bool wall) {
  return templates.Keep(GroundLooks::Shape(world, static_cast<GroundLooks::Tile>(type), wall));
}

}  // namespace

const GroundShapes::Shape* GroundShapes::Find(const Mesh* mesh) const {
  for (std::span<const Shape> set :
       {std::span<const Shape>(meshes), std::span<const Shape>(walls)}) {
    for (const Shape& shape : set) {
      // Compares addresses, so an equal mesh held elsewhere is not found. The result points into
      // this set and lives no longer than it.
      if (shape.mesh.get() == mesh) {
        return &shape;
      }
    }
  }
  return nullptr;
}

std::shared_ptr<const GroundShapes> GroundShapes::Build(Templates& templates, std::string_view kind,
                                                        WorldKind world) {
  GroundShapes shapes;
  for (std::size_t type = 0; type < shapes.meshes.size(); ++type) {
    const std::string name = std::string(kTypeNames[type]) + "_" + std::string(kind);
    shapes.meshes[type] = {name, ShapeMesh(templates, world, type, false)};
    // There are five walls to six meshes, so type 5 gets no wall. Type 0 of "Forest" gives
    // "Full_Forest" and "WFull_Forest".
    if (type < shapes.walls.size()) {
      shapes.walls[type] = {"W" + name, ShapeMesh(templates, world, type, true)};
    }
  }
  return templates.Keep(std::move(shapes));
}

}  // namespace jelly
