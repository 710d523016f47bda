#pragma once

namespace jelly {

// An arrow cube as a tap sees it.
class DirectionalSwitch {
 public:
  virtual ~DirectionalSwitch() = default;
  // Turns the arrow to its next direction.
  virtual void Rotate() = 0;
  // Re-checks which elevators the arrow points across, after one started or stopped.
  virtual void CheckMobingPlatforms() = 0;
};

}  // namespace jelly
