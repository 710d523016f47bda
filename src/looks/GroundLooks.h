#pragma once

#include <glm/glm.hpp>

#include "engine/Mesh.h"
#include "looks/WorldPalette.h"

namespace jelly {

// The ground blocks of the three worlds. A ground cube is drawn with one of six tiles, chosen by
// which of its four sides touch other ground, turned so that its decorated edges face the open
// sides: grass over earth in the forest, snow over ice, sand over sandstone in the desert.
class GroundLooks {
 public:
  // The tiles, by the number of sides touching ground: none, one, two adjacent, two opposite,
  // three, four.
  enum class Tile { Full = 0, Three = 1, Corner = 2, Mirror = 3, Single = 4, Top = 5, Count = 6 };

  // Open sides at yaw 0, one bit per grid direction: forward (+z) 1, right (+x) 2, back (-z) 4,
  // left (-x) 8.
  static int OpenSides(Tile tile);

  // A unit cell, standing on its reference point (x and z in [-0.5, 0.5], y in [0, 1]). A wall
  // has ground or a ramp on top, so only its open sides are decorated. The ice world's snow (the
  // plain tiles' top and the lips over open sides) is painted `kSnowMark`: the snow coverage
  // finds its snow vertices by a blue below one half, and nothing else on ice ground has one.
  static Mesh Shape(WorldKind kind, Tile tile, bool wall);
  // A ramp rising from the bottom of its +z face to the top of its -z face.
  static Mesh Ramp(WorldKind kind);

  // Fresh snow, as the snow coverage paints it.
  static constexpr glm::vec4 kSnowMark{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace jelly
