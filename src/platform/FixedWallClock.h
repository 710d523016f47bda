#pragma once

#include <chrono>

#include "platform/WallClock.h"

namespace jelly {

// A clock that shows what the test sets and moves only when told to.
class FixedWallClock final : public WallClock {
 public:
  explicit FixedWallClock(LocalDateTime now = {}) : now_(now) {}

  LocalDateTime Now() const override { return now_; }
  void Set(LocalDateTime now) { now_ = now; }
  // Moves the clock on (or back), carrying into minutes, days, months and years.
  void Advance(std::chrono::milliseconds amount);

 private:
  LocalDateTime now_;
};

}  // namespace jelly
