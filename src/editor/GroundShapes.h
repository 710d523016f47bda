#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Mesh.h"
#include "looks/WorldPalette.h"

namespace jelly {

// Index into a ground kind's shape sets, by how many of a cube's four sides touch ground.
enum class GroundType { FULL = 0, THREE = 1, CORNER = 2, MIRROR = 3, SINGLE = 4, TOP = 5, MAX = 6 };

// The looks of one ground kind: six shapes for cubes with nothing on top and five "wall" shapes
// for cubes with ground or a ramp on top. Wall shape names begin with "W". Shared, never
// changed after it is built.
class Templates;

struct GroundShapes {
  struct Shape {
    std::string name;
    std::shared_ptr<const Mesh> mesh;
  };

  std::array<Shape, static_cast<std::size_t>(GroundType::MAX)> meshes;
  std::array<Shape, static_cast<std::size_t>(GroundType::TOP)> walls;

  // The shape drawn with `mesh`, or nullptr.
  const Shape* Find(const Mesh* mesh) const;

  // `kind` names the shapes ("Forest" gives "Full_Forest" ... "WSingle_Forest"); `world` gives
  // their looks; `templates` keep them.
  static std::shared_ptr<const GroundShapes> Build(Templates& templates, std::string_view kind,
                                                   WorldKind world);
};

}  // namespace jelly
