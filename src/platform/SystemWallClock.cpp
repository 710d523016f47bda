/*
 * Splits one reading of the system clock into local calendar fields and milliseconds.
 */
#include "platform/SystemWallClock.h"

#include <chrono>
#include <ctime>

namespace jelly {

LocalDateTime SystemWallClock::Now() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count();
  // tm counts years from 1900 and months from 0. Should to_time_t round up, the remainder is
  // negative and reads as 0 milliseconds.
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(millis < 0 ? 0 : millis % 1000)};
}

}  // namespace jelly
