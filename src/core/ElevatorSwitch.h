#pragma once

namespace jelly {

// An elevator as a tap sees it: each tap starts or stops it.
class ElevatorSwitch {
 public:
  virtual ~ElevatorSwitch() = default;
  virtual void ChangeState() = 0;
};

}  // namespace jelly
