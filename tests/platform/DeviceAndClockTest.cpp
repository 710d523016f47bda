/*
 * Checks the language read from locale variables, the calendar arithmetic of a clock set by hand,
 * and the rough sanity of the system clock. The language test passes in its own variable lookup,
 * so the machine's real environment has no part in it.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/FixedWallClock.h"
#include "platform/SystemDeviceInfo.h"
#include "platform/SystemWallClock.h"

namespace jelly {
namespace {

TEST(SystemDeviceInfo, LanguageFromTheLocaleVariables) {
  using Environment = std::map<std::string, std::string>;
  // LC_ALL wins over LC_MESSAGES, which wins over LANG. The result is the lower-case part before
  // any region, encoding or modifier, and the C and POSIX locales give an empty string.
  const struct {
    Environment environment;
    std::string language;
  } cases[] = {
      {{{"LANG", "es_ES.UTF-8"}}, "es"},
      {{{"LANG", "fr_FR"}}, "fr"},
      {{{"LANG", "CA"}}, "ca"},
      {{{"LANG", "ca_ES@valencia"}}, "ca"},
      {{}, ""},
      {{{"LANG", "C"}}, ""},
      {{{"LANG", "C.UTF-8"}}, ""},
      {{{"LANG", "POSIX"}}, ""},
      {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "ca_ES.UTF-8"}}, "ca"},
      {{{"LANG", "es_ES"}, {"LC_MESSAGES", "ca_ES"}, {"LC_ALL", "en_GB"}}, "en"},
      {{{"LANG", "es_ES"}, {"LC_ALL", ""}}, "es"},  // set but empty counts as unset
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const auto lookup = [&](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(SystemDeviceInfo::LanguageFrom(lookup), c.language);
  }
}

TEST(FixedWallClock, AdvanceCarriesAcrossTheCalendar) {
  // 2024 is a leap year, so 200 ms past 23:59:59.900 on 28 February is the 29th.
  FixedWallClock clock({2024, 2, 28, 23, 59, 59, 900});
  clock.Advance(std::chrono::milliseconds(200));
  EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 2, 29, 0, 0, 0, 100}));
  clock.Advance(std::chrono::hours(24 * 2));
  EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 3, 2, 0, 0, 0, 100}));
  // 2 March is day 31 + 29 + 2 = 62 of 2024, so going back 62 days lands on the last day of 2023.
  clock.Advance(-std::chrono::hours(24 * 62));
  EXPECT_EQ(clock.Now(), (LocalDateTime{2023, 12, 31, 0, 0, 0, 100}));
}

TEST(SystemWallClock, GivesAPlausibleLocalTime) {
  const LocalDateTime now = SystemWallClock().Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LT(now.hour, 24);
  EXPECT_LT(now.millisecond, 1000);
}

}  // namespace
}  // namespace jelly
