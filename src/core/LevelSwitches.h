#pragma once

namespace jelly {

// The level-wide switches that movement effects turn off and checkpoints turn back on, kept in
// the world's context so the level controller and the pieces share them.
struct LevelSwitches {
  // Taps on the stage (elevators, arrows) are handled only while true.
  bool enableMobileCubes = true;
  // A camera turn may start only while true.
  bool enableRotation = true;
};

}  // namespace jelly
