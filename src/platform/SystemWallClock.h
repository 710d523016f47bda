#pragma once

#include "platform/WallClock.h"

namespace jelly {

// The operating system's clock in the device's time zone.
class SystemWallClock final : public WallClock {
 public:
  LocalDateTime Now() const override;
};

}  // namespace jelly
