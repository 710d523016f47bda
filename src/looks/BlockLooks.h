#pragma once

#include "engine/Mesh.h"

namespace jelly {

// The models of the stage's blocks, each in the frame of its cell (x and z in [-0.5, 0.5], y
// from 0 up). Meshes whose block is tinted by its colour id (plates, doors, rings, markers,
// gems) are drawn in light greys, so the tint shows true; all others carry their own colours
// and are drawn untinted.
class BlockLooks {
 public:
  // Arrow cube: a stone plate on the floor and the arrow over it, pointing along local -z.
  static Mesh ArrowPlate();
  static Mesh Arrow();

  // Teleport: a teal block with a portal on top; a guide is a chevron on the top face
  // pointing out along local +z turned by `yawDegrees`.
  static Mesh Teleport();
  static Mesh TeleportGuide(float yawDegrees);

  // A block of clear ice with bright bevels.
  static Mesh IceCube();

  // Elevator: a timber platform with up-pointing travel chevrons on its sides and iron brackets
  // over the corners of its deck; its group marker is a frame around its top (tinted by the
  // group).
  static Mesh Elevator();
  static Mesh ElevatorMarker();
  // The marker with the shape of colour id `id` in its middle, drawn in the group's tint too.
  static Mesh ElevatorMarker(int id);

  // Pressure button: the frame on the floor, the plate "PressureBlock" (tinted) and its light.
  static Mesh ButtonBase();
  static Mesh PressurePlate();
  static Mesh ButtonLight();

  // A stone door (tinted by its colour): carved panels on every side.
  static Mesh StoneDoor();

  // Laser: the housing up to the top of the cell, a nozzle at z = 0.4 (facing +z, or -z for the
  // back one of a double laser) and the round base.
  static Mesh LaserHousing();
  static Mesh LaserNozzle(bool back);
  static Mesh LaserBase();
  // The laser controller: a console block with a dial on top.
  static Mesh LaserController();

  // Desert timer button: ring `k` of four, the outer one lowest (tinted).
  static constexpr int kTimerRings = 4;
  static Mesh TimerRing(int k);
  // Height of ring k's top face.
  static float TimerRingHeight(int k);

  // Desert door (tinted): a sandstone block with a carved arch; a gem of its row, standing on
  // the door face (facing +z).
  static Mesh DesertDoor();
  static Mesh DoorGem();

  // Spikes: a plate of nine spikes on the floor.
  static Mesh Spikes();
  // Desert spikes: plate `i` of three nested plates, the outer first.
  static constexpr int kSpikePlates = 3;
  static Mesh DesertSpikePlate(int i);
  // The studded plate in the floor the desert spikes rise through, a hole over each spike; its
  // face is at kSpikeBedTop.
  static constexpr float kSpikeBedTop = 0.02f;
  static Mesh DesertSpikeBed();

  // A block of sand with ripples on top.
  static Mesh SandCube();
  // A crystal stalactite hanging from the top of its cell, and its shadow on the floor below (in
  // one dark colour, for a see-through renderer to lay over the floor).
  static Mesh Stalactite();
  static Mesh StalactiteShadow();
  // The jelly's contact shadow: a dark disc with a paler rim, for a see-through renderer.
  static Mesh BlobShadow();

  // The goal: a glowing pad on the floor, rimmed in the colour of the blob it waits for, and the
  // floating crystal above it (centred on the origin, `size` across).
  static Mesh GoalPad(const glm::vec4& blob);
  static Mesh GoalModel(float size);
  // The gem: a cut stone centred on the origin, `size` across.
  static Mesh Gem(float size);
};

}  // namespace jelly
