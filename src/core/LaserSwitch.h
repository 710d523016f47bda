#pragma once

namespace jelly {

// A laser controller as a tap sees it.
class LaserSwitch {
 public:
  virtual ~LaserSwitch() = default;
  virtual void RotateLaser() = 0;
};

}  // namespace jelly
