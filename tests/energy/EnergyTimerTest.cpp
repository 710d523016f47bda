/*
 * Checks how energy units come back over time, both across a closed game and while the timer runs.
 * Most tests store a record first, then start the timer, then move the clock and compare the live
 * record, the stored file and the countdown text. The order matters, because the timer takes up
 * the stored record when it starts. The last tests cover the countdown format alone and a bare
 * world without the fixture.
 */
#include <chrono>
#include <limits>
#include <memory>

#include "EnergyTestFixture.h"

namespace jelly {
namespace {

using namespace std::chrono_literals;

class EnergyTimerTest : public test::EnergyTest {};

TEST_F(EnergyTimerTest, FirstStartCreatesAFullStore) {
  EnergyTimer& timer = StartTimer();
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "The energy file has been generated"));
  EXPECT_EQ(timer.TimerText(), "Full energy!");
  EXPECT_FALSE(timer.restoring());
  EXPECT_EQ(live().quantity, 9);

  const Energy stored = StoredNow();
  EXPECT_EQ(stored.quantity, 9);
  EXPECT_EQ(stored.maxEnergy, 9);
  EXPECT_EQ(stored.lastEnergyTime, Now().value);
  EXPECT_EQ(stored.nextEnergyTime, MinutesFromNow(10));
  EXPECT_EQ(stored.ToJson(), "{\"quantity\":9,\"maxEnergy\":9,\"nextEnergyTime\":" +
                                 std::to_string(MinutesFromNow(10)) +
                                 ",\"lastEnergyTime\":134424936000000000}");
}

// The units a closed game has earned are granted at the first step, one per period boundary
// that has passed, up to the cap; the next unit is then a whole period away.
TEST_F(EnergyTimerTest, CatchUpAfterTheGameWasClosed) {
  // From -25 the boundaries passed are -25, -15 and -5, so 5 becomes 8. At exactly -10 the second
  // boundary falls on now and does not count yet, giving 6, while -10.01 has passed both and gives
  // 7. A count above the cap, such as 12, is neither raised nor cut.
  const struct {
    std::int32_t quantity;
    double nextInMinutes;
    std::int32_t expected;
  } cases[] = {
      {5, -25, 8},  // next was 10:00, opened at 10:25: three units
      {8, -60, 9}, {5, -10, 6}, {5, -10.01, 7}, {3, -1.0 / 60, 4}, {0, -1000, 9},
      {5, 0, 5},   {5, 3, 5},   {9, -60, 9},    {12, -60, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.quantity << " units, next in " << c.nextInMinutes);
    Restart();
    Stored(c.quantity, MinutesFromNow(c.nextInMinutes));
    EnergyTimer& timer = StartTimer();
    EXPECT_EQ(live().quantity, c.expected);
    const Energy stored = StoredNow();
    EXPECT_EQ(stored.quantity, c.expected);
    // With nothing granted the file must keep its old deadline and the zero lastEnergyTime it was
    // seeded with.
    const bool added = c.expected != c.quantity;
    EXPECT_EQ(stored.nextEnergyTime, added ? MinutesFromNow(10) : MinutesFromNow(c.nextInMinutes));
    EXPECT_EQ(stored.lastEnergyTime, added ? Now().value : 0);
    // A routine that filled the store ends at its next step.
    world().Step(1.0f / 60.0f);
    EXPECT_EQ(timer.restoring(), c.expected < 9);
    world().DestroyImmediate(timer.gameObject());
  }
}

TEST_F(EnergyTimerTest, DamagedFilesAreReplacedByAFullStore) {
  // The seed holds 3 units, so a count of 9 shows a new record and not a half-read old one.
  Stored(3, MinutesFromNow(5));
  for (const auto& damaged : test::DamagedFiles(Bytes(EnergyFileManager::fileName))) {
    SCOPED_TRACE(damaged.what);
    Restart();
    Put(EnergyFileManager::fileName, damaged.bytes);
    StartTimer();
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "The energy file has been generated"));
    EXPECT_EQ(live().quantity, 9);
    EXPECT_EQ(StoredNow().quantity, 9);
  }
}

TEST_F(EnergyTimerTest, RegeneratesOneUnitPerPeriodWhileRunning) {
  Stored(7, MinutesFromNow(10));
  EnergyTimer& timer = StartTimer();
  EXPECT_EQ(timer.TimerText(), "0:10:00");
  Advance(4min + 55s);
  EXPECT_EQ(timer.TimerText(), "0:05:05");
  // 4:55 and 5:05 add up to the full ten minutes, which leaves zero on the countdown. A unit is
  // granted only once its deadline lies in the past.
  Advance(5min + 5s);
  EXPECT_EQ(live().quantity, 7);  // due exactly now: not yet
  EXPECT_EQ(timer.TimerText(), "0:00:00");
  Advance(1s);
  EXPECT_EQ(live().quantity, 8);
  EXPECT_EQ(StoredNow().quantity, 8);
  EXPECT_EQ(timer.TimerText(), "0:10:00");
  Advance(10min + 1s);
  EXPECT_EQ(live().quantity, 9);
  EXPECT_EQ(timer.TimerText(), "Full energy!");
  Advance(1h);
  EXPECT_FALSE(timer.restoring());
  EXPECT_EQ(live().quantity, 9);
}

TEST_F(EnergyTimerTest, ClockChangesMoveTheCountdown) {
  Stored(4, MinutesFromNow(3 + 5.0 / 60));
  EnergyTimer& timer = StartTimer();
  EXPECT_EQ(timer.TimerText(), "0:03:05");
  Advance(-2h);
  EXPECT_EQ(timer.TimerText(), "2:03:05");
  // The clock now stands 3 h after the start, 2:56:55 past the deadline. That is 18 boundaries, of
  // which the cap lets 5 count, from 4 to 9.
  Advance(2h + 3h);
  EXPECT_EQ(live().quantity, 9);
}

TEST_F(EnergyTimerTest, SwitchedOffEnergyNeverChanges) {
  Stored(Energy::kSwitchedOff, MinutesFromNow(-60));
  EnergyTimer& timer = StartTimer();
  EXPECT_FALSE(timer.restoring());
  Advance(1h);
  // Neither spending a unit nor restarting the routine may touch the marker value: it stays -10
  // and does not become -11.
  EnergyFileManager::RemoveEnergy(world(), 1);
  timer.RestartCoroutine();
  Advance(1h);
  EXPECT_EQ(live().quantity, -10);
  EXPECT_EQ(StoredNow().quantity, -10);
  EXPECT_FALSE(timer.restoring());
}

TEST_F(EnergyTimerTest, DisplaysAreToldOfChangesAndSkippedOnceGone) {
  Stored(4, MinutesFromNow(1));
  EnergyTimer& timer = StartTimer();
  test::CountingDisplay display;
  auto gone = std::make_unique<test::CountingDisplay>();
  timer.AddUpdatableObject(display);
  timer.AddUpdatableObject(*gone);
  // The display dies while still registered, so every later notification has to pass it over.
  gone.reset();

  timer.UpdateTimer();
  EXPECT_EQ(display.updates, 0);  // same text
  Advance(1s);
  EXPECT_EQ(display.updates, 1);
  Advance(0s);
  EXPECT_EQ(display.updates, 1);
  // The displays hear of this at once, without a step; 4 plus 10 also fills the store for the next
  // check.
  EnergyFileManager::AddEnergy(world(), 10);
  EXPECT_EQ(display.updates, 2);
  timer.UpdateTimer();
  EXPECT_EQ(display.updates, 3);  // a full store always tells

  timer.ClearUpdatableObjects();
  timer.UpdateTimer();
  EXPECT_EQ(display.updates, 3);
}

TEST_F(EnergyTimerTest, SecondTimerRemovesItself) {
  EnergyTimer& first = StartTimer("First");
  StartTimer("Second");
  EXPECT_EQ(EnergyTimer::sharedInstance(world()), &first);
  world().Step(1.0f / 60.0f);
  world().Step(1.0f / 60.0f);
  EXPECT_EQ(world().Find("Second"), nullptr);
  EXPECT_NE(world().Find("First"), nullptr);
  EXPECT_EQ(EnergyTimer::sharedInstance(world()), &first);
}

TEST_F(EnergyTimerTest, RegenerationResumesWhenTheTimerIsSwitchedBackOn) {
  Stored(5, MinutesFromNow(5));
  EnergyTimer& timer = StartTimer();
  timer.gameObject().SetActive(false);
  EXPECT_FALSE(timer.restoring());
  // Only the clock moves, with no step, while the object is inactive. The boundaries at 5 and 15
  // minutes have passed by 16, so switching the object on must grant two units by itself, 5 to 7.
  clock_.Advance(16min);
  timer.gameObject().SetActive(true);
  EXPECT_TRUE(timer.restoring());
  EXPECT_EQ(live().quantity, 7);
}

TEST(EnergyCountdown, HoursMinutesSecondsOfTheTimeLeft) {
  // Hours do not roll over into days, so 90000 s reads 25:00:00. A negative time carries its sign
  // in each nonzero part: -3725 s is -1 h, -2 min and -5 s.
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "0:00:00"},     {425, "0:07:05"},    {599, "0:09:59"}, {3600, "1:00:00"},
      {10921, "3:02:01"}, {90000, "25:00:00"}, {-5, "0:00:-05"}, {-3725, "-1:-02:-05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnergyTimer::FormatCountdown(c.seconds * JsonDateTime::kTicksPerSecond), c.text)
        << c.seconds;
  }
  // Parts of a second are dropped.
  EXPECT_EQ(EnergyTimer::FormatCountdown(425 * JsonDateTime::kTicksPerSecond + 9'999'999),
            "0:07:05");
}

}  // namespace
}  // namespace jelly

namespace jelly {
namespace {

TEST(EnergyWithoutPlatform, TimerRunsOnAFullRecordAndReportsTheMissingServices) {
  World world;
  world.log().SetEcho(false);
  // Capture starts before the timer exists, so a warning logged during its start is not missed.
  world.log().StartCapture();
  EnergyTimer& timer = world.CreateObject("EnergyTimer").AddComponent<EnergyTimer>();
  world.Step(0.1f);
  EXPECT_EQ(timer.actualEnergy().quantity, 9);
  EXPECT_EQ(timer.TimerText(), "Full energy!");
  // With nothing but a bare world, the spent unit must still be kept in the live record, 9 to 8,
  // over the next step.
  EnergyFileManager::RemoveEnergy(world, 1);
  world.Step(0.1f);
  EXPECT_EQ(timer.actualEnergy().quantity, 8);
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "The energy file has been generated"));
}

}  // namespace
}  // namespace jelly
