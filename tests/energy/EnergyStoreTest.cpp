/*
 * Pins down how spending, adding and waiting change the energy count and its due time, both in the
 * live record and in the stored one, and how records and times are read and kept within 64 bits. A
 * store test writes a record, starts a timer if it needs one, makes changes through
 * EnergyFileManager and compares live() with StoredNow(). The record has to be stored before
 * StartTimer, which takes it up.
 */
#include <chrono>
#include <limits>

#include "EnergyTestFixture.h"
#include "savefiles/SceneDataFile.h"

namespace jelly {
namespace {

using namespace std::chrono_literals;

class EnergyStoreTest : public test::EnergyTest {};

TEST_F(EnergyStoreTest, AddingStopsAtTheCap) {
  // 8 + 3 would be 11; the cap of 9 holds in both the live and the stored record.
  Stored(8, MinutesFromNow(5));
  EnergyTimer& timer = StartTimer();
  EnergyFileManager::AddEnergy(world(), 3);
  EXPECT_EQ(live().quantity, 9);
  EXPECT_EQ(StoredNow().quantity, 9);
  EXPECT_EQ(timer.TimerText(), "Full energy!");
}

TEST_F(EnergyStoreTest, SpendingFromFullStartsAWholePeriod) {
  Stored(9, MinutesFromNow(-300));
  EnergyTimer& timer = StartTimer();
  EXPECT_FALSE(timer.restoring());
  EnergyFileManager::RemoveEnergy(world(), 1);
  EXPECT_EQ(live().quantity, 8);
  EXPECT_TRUE(timer.restoring());
  const Energy stored = StoredNow();
  EXPECT_EQ(stored.quantity, 8);
  // The old due time lay 300 minutes back; spending from full replaces it with one ten minutes
  // ahead.
  EXPECT_EQ(stored.nextEnergyTime, MinutesFromNow(10));
  Advance(1s);
  EXPECT_EQ(live().quantity, 8);
  EXPECT_EQ(timer.TimerText(), "0:09:59");
}

// Spending several units at once from a full store must not hand them straight back from the
// stale due time the full store kept.
TEST_F(EnergyStoreTest, SpendingSeveralFromFullIsNotRefundedAtOnce) {
  Stored(9, MinutesFromNow(-300));
  StartTimer();
  EnergyFileManager::RemoveEnergy(world(), 2);
  Advance(1s);
  EXPECT_EQ(live().quantity, 7);
  // MinutesFromNow counts from the clock after the one-second advance, so a second is taken off to
  // reach the due time set at the moment of spending.
  EXPECT_EQ(StoredNow().nextEnergyTime, MinutesFromNow(10) - JsonDateTime::kTicksPerSecond);
}

TEST_F(EnergyStoreTest, SpendingFromEmptyChangesNothingButKeepsRegenerating) {
  Stored(0, MinutesFromNow(4));
  EnergyTimer& timer = StartTimer();
  EnergyFileManager::RemoveEnergy(world(), 1);
  EXPECT_EQ(live().quantity, 0);
  EXPECT_EQ(StoredNow().nextEnergyTime, MinutesFromNow(4));
  EXPECT_TRUE(timer.restoring());
}

TEST_F(EnergyStoreTest, ChangesWithoutATimerStartFromTheStoredRecord) {
  // No timer is started, so the sum 2 + 3 = 5 shows that the change was made to the stored record,
  // whose due time stays.
  Stored(2, MinutesFromNow(30));
  EnergyFileManager::AddEnergy(world(), 3);
  const Energy stored = StoredNow();
  EXPECT_EQ(stored.quantity, 5);
  EXPECT_EQ(stored.nextEnergyTime, MinutesFromNow(30));
}

TEST_F(EnergyStoreTest, SetAndSaveStoreTheLiveRecord) {
  Energy energy(Now(), 4);
  EnergyFileManager::SetEnergy(world(), energy);
  EXPECT_EQ(live().quantity, 4);
  // 1000 is above the cap of 9 and is still stored as it is: saving does not limit the quantity.
  live().quantity = 1000;
  EnergyFileManager::SaveEnergy(world());
  EXPECT_EQ(StoredNow().quantity, 1000);
  EXPECT_TRUE(EnergyFileManager::FileExists(world()));
}

TEST_F(EnergyStoreTest, StoredTextIsTheUnscrambledRecord) {
  Stored(6, 42);
  const auto contents =
      SceneDataFile::Read(files_, EnergyFileManager::fileName, SceneDataFile::Scramble::No, log());
  EXPECT_EQ(contents.text,
            "{\"quantity\":6,\"maxEnergy\":9,\"nextEnergyTime\":42,\"lastEnergyTime\":0}");
}

TEST(EnergyRecord, ReadsTheMembersPresentAndRejectsWrongTypes) {
  const JsonDateTime now(1'000'000);
  const auto partial = Energy::FromJson("{\"quantity\":3,\"unknown\":[]}", now);
  ASSERT_TRUE(partial.has_value());
  EXPECT_EQ(partial->quantity, 3);
  EXPECT_EQ(partial->maxEnergy, 9);
  EXPECT_EQ(partial->lastEnergyTime, now.value);
  // A missing due time defaults to ten minutes after the time passed in.
  EXPECT_EQ(partial->nextEnergyTime, now.value + 10 * JsonDateTime::kTicksPerMinute);

  const auto extremes = Energy::FromJson(
      "{\"nextEnergyTime\":-9223372036854775808,\"lastEnergyTime\":9223372036854775807}", now);
  ASSERT_TRUE(extremes.has_value());
  EXPECT_EQ(extremes->nextEnergyTime, std::numeric_limits<std::int64_t>::min());

  // Among these, 2147483648 is one above the 32-bit maximum, 9223372036854775808 is one above the
  // 64-bit maximum, and the last text lacks its closing brace.
  for (const char* text :
       {"", "null", "[]", "{\"quantity\":\"9\"}", "{\"quantity\":9.5}", "{\"quantity\":2147483648}",
        "{\"maxEnergy\":true}", "{\"nextEnergyTime\":9223372036854775808}", "{\"quantity\":9"}) {
    EXPECT_FALSE(Energy::FromJson(text, now).has_value()) << text;
  }
}

TEST_F(EnergyStoreTest, ExtremeStoredTimesDoNotOverflow) {
  // A due time at the lowest value counts as long past and fills the store; one at the highest
  // value gives nothing yet.
  Stored(0, std::numeric_limits<std::int64_t>::min());
  StartTimer();
  EXPECT_EQ(live().quantity, 9);
  Restart();
  Stored(0, std::numeric_limits<std::int64_t>::max());
  EnergyTimer& later = StartTimer();
  EXPECT_EQ(live().quantity, 0);
  EXPECT_FALSE(later.TimerText().empty());
}

TEST(JsonDateTimeTest, FileTimeScaleOnTheLocalClock) {
  EXPECT_EQ(JsonDateTime::FromDateTime({1601, 1, 1, 0, 0, 0, 0}).value, 0);
  EXPECT_EQ(JsonDateTime::FromDateTime({1601, 1, 2, 0, 0, 0, 0}).value, JsonDateTime::kTicksPerDay);
  EXPECT_EQ(JsonDateTime::FromDateTime({2026, 12, 23, 10, 0, 0, 0}).value, 134424936000000000);
  // The last of these lies one second before the start of the scale, so negative values must
  // convert back too.
  for (const LocalDateTime time :
       {LocalDateTime{2026, 12, 23, 10, 0, 0, 0}, LocalDateTime{2024, 2, 29, 23, 59, 59, 999},
        LocalDateTime{1600, 12, 31, 23, 59, 59, 0}}) {
    EXPECT_EQ(JsonDateTime::FromDateTime(time).ToDateTime(), time);
  }
  // Sums and differences stop at the limit instead of wrapping: 5 minus the lowest value would be
  // 2^63 + 5, which 64 signed bits cannot hold.
  EXPECT_EQ(JsonDateTime(std::numeric_limits<std::int64_t>::max() - 5).AddMinutes(10).value,
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(JsonDateTime(5).TicksSince(JsonDateTime(std::numeric_limits<std::int64_t>::min())),
            std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace jelly
