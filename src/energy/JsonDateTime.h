#pragma once

#include <compare>
#include <cstdint>

#include "platform/WallClock.h"

namespace jelly {

class World;

// A moment as the energy file stores it: 100-nanosecond ticks since 1601-01-01 00:00 of the
// device's local wall clock. Nothing is converted to universal time, so stored stamps and the
// current time are always compared on the same local clock.
class JsonDateTime {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerDay = 24 * 60 * kTicksPerMinute;

  constexpr JsonDateTime() = default;
  constexpr explicit JsonDateTime(std::int64_t stamp) : value(stamp) {}

  static JsonDateTime FromDateTime(const LocalDateTime& time);
  LocalDateTime ToDateTime() const;
  // The world's wall clock now; with no clock (logged as an error) the start of the scale.
  static JsonDateTime Now(World& world);

  // Saturates instead of overflowing, since stamps come from files.
  JsonDateTime AddMinutes(std::int64_t minutes) const;
  // this - other in ticks, saturated.
  std::int64_t TicksSince(JsonDateTime other) const;

  auto operator<=>(const JsonDateTime&) const = default;

  std::int64_t value = 0;
};

}  // namespace jelly
