#include "energy/EnergyTimer.h"

#include <algorithm>
#include <cstdlib>

#include "energy/EnergyFileManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

namespace {

constexpr std::int64_t kPeriod = EnergyTimer::restoreDuration * JsonDateTime::kTicksPerMinute;

// Two digits with the sign in front, as "D2" formats a negative count.
std::string TwoDigits(std::int64_t value) {
  std::string digits = std::to_string(std::llabs(value));
  if (digits.size() < 2) {
    digits.insert(0, 2 - digits.size(), '0');
  }
  return (value < 0 ? "-" : "") + digits;
}

// One unit for each period boundary, from the stored next time on, that lies before `now`, up
// to the cap. True when any was added.
bool CatchUp(Energy& energy, JsonDateTime now) {
  const JsonDateTime due(energy.nextEnergyTime);
  if (now <= due || energy.quantity >= energy.maxEnergy) {
    return false;
  }
  const auto elapsed =
      static_cast<std::uint64_t>(now.value) - static_cast<std::uint64_t>(due.value);
  const std::uint64_t boundaries = (elapsed - 1) / kPeriod + 1;
  const auto room =
      static_cast<std::uint64_t>(energy.maxEnergy) - static_cast<std::uint64_t>(energy.quantity);
  energy.quantity += static_cast<std::int32_t>(std::min(boundaries, room));
  return true;
}

}  // namespace

EnergyTimer::State& EnergyTimer::state(World& world) {
  return world.context().Get<State>();
}

std::string EnergyTimer::FormatCountdown(std::int64_t ticks) {
  const std::int64_t seconds = ticks / JsonDateTime::kTicksPerSecond;
  return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
         TwoDigits(seconds % 60);
}

void EnergyTimer::Awake() {
  State& s = state(world());
  if (s.sharedInstance != nullptr && s.sharedInstance != this) {
    // Removed at its first frame: destroying it from inside its own creation is not safe.
    duplicate_ = true;
    return;
  }
  s.sharedInstance = this;
  StartTimer();
}

void EnergyTimer::OnEnable() {
  // Switching the timer's object off stops the routine; regeneration resumes with it.
  if (!duplicate_ && restoreRoutine_ != 0 && !IsRoutineRunning(restoreRoutine_) &&
      !actualEnergy().switchedOff()) {
    restoreRoutine_ = StartRoutine(RestoreRoutine());
  }
}

void EnergyTimer::Update(float /*dt*/) {
  if (duplicate_) {
    world().Destroy(gameObject());
  }
}

void EnergyTimer::OnDisable() {
  if (!duplicate_) {
    state(world()).restoring = false;
  }
}

void EnergyTimer::OnDestroy() {
  State& s = state(world());
  if (s.sharedInstance == this) {
    s.sharedInstance = nullptr;
    s.restoring = false;
  }
}

void EnergyTimer::StartTimer() {
  ReadEnergy();
  if (!actualEnergy().switchedOff()) {
    restoreRoutine_ = StartRoutine(RestoreRoutine());
  }
}

void EnergyTimer::RestartCoroutine() {
  if (IsRoutineRunning(restoreRoutine_)) {
    return;
  }
  // Regeneration only rests while the count is full, so it has just left full: the next unit
  // is a whole period away, not due at once from the stale time of the full store.
  Energy& energy = actualEnergy();
  if (energy.quantity < energy.maxEnergy) {
    energy.nextEnergyTime = AddDuration(JsonDateTime::Now(world())).value;
    WriteEnergy();
  }
  restoreRoutine_ = StartRoutine(RestoreRoutine());
}

Routine EnergyTimer::RestoreRoutine() {
  State& s = state(world());
  UpdateTimer();
  s.restoring = true;
  while (s.actualEnergy.quantity < s.actualEnergy.maxEnergy && !s.actualEnergy.switchedOff()) {
    const JsonDateTime now = JsonDateTime::Now(world());
    if (CatchUp(s.actualEnergy, now)) {
      s.actualEnergy.lastEnergyTime = now.value;
      s.actualEnergy.nextEnergyTime = AddDuration(now).value;
      WriteEnergy();
    }
    UpdateTimer();
    co_await NextFrame{};
  }
  s.restoring = false;
}

void EnergyTimer::UpdateTimer() {
  State& s = state(world());
  if (s.actualEnergy.quantity >= s.actualEnergy.maxEnergy) {
    s.timerText = kFullText;
    Notify();
    return;
  }
  const JsonDateTime next(s.actualEnergy.nextEnergyTime);
  std::string text = FormatCountdown(next.TicksSince(JsonDateTime::Now(world())));
  if (text == s.timerText) {
    return;
  }
  s.timerText = std::move(text);
  Notify();
}

void EnergyTimer::Notify() {
  auto& list = state(world()).listUpdatableObects;
  std::erase_if(list, [](const auto& display) { return display.expired(); });
  // A display may register others or go away while it is told.
  const auto displays = list;
  for (const auto& handle : displays) {
    if (const auto display = handle.lock()) {
      (*display)->UpdateEnergyValues();
    }
  }
}

void EnergyTimer::ReadEnergy() {
  State& s = state(world());
  s.actualEnergy = EnergyFileManager::GetEnergy(world());
  s.loaded = true;
}

void EnergyTimer::WriteEnergy() {
  EnergyFileManager::SetEnergy(world(), actualEnergy());
}

void EnergyTimer::AddUpdatableObject(const UpdatableEnergyObject& display) {
  state(world()).listUpdatableObects.push_back(display.Handle());
}

void EnergyTimer::ClearUpdatableObjects() {
  state(world()).listUpdatableObects.clear();
}

}  // namespace jelly
