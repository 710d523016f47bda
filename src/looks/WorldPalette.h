#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/RenderSettings.h"

namespace jelly {

class World;

enum class WorldKind { Forest = 0, Ice = 1, Desert = 2 };

// The colours of one world: its ground, its sky and its light. One world's stage reads as one
// scene: the ambient light leans towards the sky's colour, the sides of the ground darken
// towards the world's shadow tone.
struct WorldPalette {
  glm::vec4 top;        // the walkable face of the ground: grass, snow, sand
  glm::vec4 edge;       // the lip of the top hanging over an open side
  glm::vec4 side;       // the ground's sides: earth, ice, sandstone
  glm::vec4 sideDark;   // the bands and stones on the sides
  glm::vec4 slope;      // a ramp's slope, set off from the floor it leads away from
  glm::vec4 tread;      // the steps across a ramp's slope: timber, packed ice, bronze
  glm::vec4 skyTop;     // the background at the top of the screen
  glm::vec4 skyBottom;  // ... and at the bottom
  RenderSettings light;

  static const WorldPalette& Of(WorldKind kind);
  // The world a ground or ramp template path belongs to ("..._Forest", "..._Ice",
  // "..._Desert"); forest for any other.
  static WorldKind KindOf(std::string_view path);

  // Gives `world` this mood: its light and its sky gradient (RenderSettings); the main camera's
  // background takes the sky's colour too, for views drawn without the gradient.
  void Apply(World& world) const;
  // Counts one more block of `kind` on `world`'s stage and applies the mood of the world most
  // of its blocks belong to, when that changes.
  static void Vote(World& world, WorldKind kind);
};

}  // namespace jelly
