/*
 * Ground shared by the energy timer tests: a record is written to the energy file, a timer is
 * started in the fixture's world, and the live or stored record is read back. Deadlines are ticks
 * counted from the fixture clock, which moves only when a test moves it.
 */
#pragma once

#include <chrono>
#include <cstdint>

#include "energy/EnergyFileManager.h"
#include "energy/EnergyTimer.h"
#include "energy/UpdatableEnergyObject.h"
#include "engine/GameObject.h"
#include "levelfiles/PlayerFilesFixture.h"

namespace jelly::test {

// A display that counts how often the timer told it something changed.
class CountingDisplay final : public UpdatableEnergyObject {
 public:
  void UpdateEnergyValues() override { ++updates; }
  int updates = 0;
};

class EnergyTest : public PlayerFilesTest {
 protected:
  JsonDateTime Now() const { return JsonDateTime::FromDateTime(clock_.Now()); }
  std::int64_t MinutesFromNow(double minutes) const {
    return Now().value + static_cast<std::int64_t>(minutes * JsonDateTime::kTicksPerMinute);
  }
  // What a previous run of the game left in the energy file.
  void Stored(std::int32_t quantity, std::int64_t nextEnergyTime) {
    // The zero time ends up as lastEnergyTime, so a record the timer never rewrote can still be
    // told apart.
    Energy energy(JsonDateTime(0), quantity);
    energy.nextEnergyTime = nextEnergyTime;
    ASSERT_TRUE(EnergyFileManager::WriteFile(world(), EnergyFileManager::fileName, energy));
  }
  Energy StoredNow() {
    auto stored = EnergyFileManager::ReadFile(world(), EnergyFileManager::fileName);
    EXPECT_TRUE(stored.has_value());
    return stored.value_or(Energy(JsonDateTime()));
  }
  EnergyTimer& StartTimer(const char* name = "EnergyTimer") {
    return world().CreateObject(name).AddComponent<EnergyTimer>();
  }
  Energy& live() { return EnergyTimer::state(world()).actualEnergy; }
  void Advance(std::chrono::milliseconds amount) {
    // The clock moves before the step, so the timer already sees the new time in this frame.
    clock_.Advance(amount);
    world().Step(1.0f / 60.0f);
  }
};

}  // namespace jelly::test
