#pragma once

#include "engine/Camera.h"

namespace jelly {

class World;

// A small stage of unit cubes (a 3 x 3 floor, raised blocks and a ramp) with the level camera rig
// at its start view. Stands in for the level loader until levels are read from files.
Camera& BuildDemoStage(World& world);

}  // namespace jelly
