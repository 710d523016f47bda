/*
 * Converts between calendar fields and a signed 64-bit tick count, and does the time arithmetic of
 * the energy timer. Now takes the clock's local fields through FromDateTime, and ToDateTime goes
 * the other way. AddMinutes and TicksSince detect overflow with compiler builtins and leave the
 * choice of limit to Saturate.
 */
#include "energy/JsonDateTime.h"

#include <chrono>
#include <limits>

#include "engine/World.h"
#include "platform/PlatformServices.h"

namespace jelly {

namespace {

constexpr std::chrono::sys_days kScaleStart =
    std::chrono::year_month_day{std::chrono::year{1601}, std::chrono::January, std::chrono::day{1}};

std::int64_t Saturate(bool overflowed, std::int64_t result, bool towardsMax) {
  if (!overflowed) {
    return result;
  }
  return towardsMax ? std::numeric_limits<std::int64_t>::max()
                    : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

JsonDateTime JsonDateTime::FromDateTime(const LocalDateTime& time) {
  using namespace std::chrono;
  const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                            day{static_cast<unsigned>(time.day)}};
  const std::int64_t days = (sys_days(date) - kScaleStart).count();
  const std::int64_t seconds = time.hour * 3600LL + time.minute * 60LL + time.second;
  return JsonDateTime(days * kTicksPerDay + seconds * kTicksPerSecond +
                      time.millisecond * (kTicksPerSecond / 1000));
}

LocalDateTime JsonDateTime::ToDateTime() const {
  using namespace std::chrono;
  std::int64_t days = value / kTicksPerDay;
  std::int64_t rest = value % kTicksPerDay;
  // Division truncates towards zero, so a stamp before the scale's start borrows a day: -1 tick
  // gives day 0 and rest -1, which become day -1 and rest 863,999,999,999.
  if (rest < 0) {
    --days;
    rest += kTicksPerDay;
  }
  const year_month_day date{kScaleStart + std::chrono::days{days}};
  // Ticks below a millisecond are dropped, so only stamps that are multiples of 10,000 survive a
  // round trip unchanged.
  const std::int64_t millis = rest / (kTicksPerSecond / 1000);
  return LocalDateTime{static_cast<int>(date.year()),
                       static_cast<int>(static_cast<unsigned>(date.month())),
                       static_cast<int>(static_cast<unsigned>(date.day())),
                       static_cast<int>(millis / 3'600'000),
                       static_cast<int>(millis / 60'000 % 60),
                       static_cast<int>(millis / 1000 % 60),
                       static_cast<int>(millis % 1000)};
}

JsonDateTime JsonDateTime::Now(World& world) {
  const WallClock* clock = world.context().Get<PlatformServices>().clock;
  if (clock == nullptr) {
    world.log().Error("No wall clock: the energy timer cannot tell the time");
    return JsonDateTime();
  }
  return FromDateTime(clock->Now());
}

JsonDateTime JsonDateTime::AddMinutes(std::int64_t minutes) const {
  std::int64_t ticks = 0;
  std::int64_t result = 0;
  // A product that overflows skips the addition. A sum can overflow only when both operands share
  // a sign, so the sign of `minutes` picks the limit in both cases.
  const bool overflowed = __builtin_mul_overflow(minutes, kTicksPerMinute, &ticks) ||
                          __builtin_add_overflow(value, ticks, &result);
  return JsonDateTime(Saturate(overflowed, result, minutes > 0));
}

std::int64_t JsonDateTime::TicksSince(JsonDateTime other) const {
  std::int64_t result = 0;
  const bool overflowed = __builtin_sub_overflow(value, other.value, &result);
  return Saturate(overflowed, result, value > other.value);
}

}  // namespace jelly
