/*
 * Moves a settable clock by an amount, turning its fields into one time point, adding, and
 * splitting the sum into fields again.
 */
#include "platform/FixedWallClock.h"

namespace jelly {

void FixedWallClock::Advance(std::chrono::milliseconds amount) {
  using namespace std::chrono;
  // Local time has no zone here, so plain calendar arithmetic on a day count is exact.
  const year_month_day date{year{now_.year}, month{static_cast<unsigned>(now_.month)},
                            day{static_cast<unsigned>(now_.day)}};
  const auto moment = sys_days{date} + hours{now_.hour} + minutes{now_.minute} +
                      seconds{now_.second} + milliseconds{now_.millisecond} + amount;
  // Rounds down, also before 1970, so the time of day left over is never negative. Example: 31
  // December 2023 23:59:59.500 plus 600 ms gives 1 January 2024 00:00:00.100.
  const auto midnight = floor<days>(moment);
  const year_month_day newDate{midnight};
  const hh_mm_ss time{moment - midnight};
  now_ = {static_cast<int>(newDate.year()),
          static_cast<int>(static_cast<unsigned>(newDate.month())),
          static_cast<int>(static_cast<unsigned>(newDate.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count()),
          static_cast<int>(time.subseconds().count())};
}

}  // namespace jelly
