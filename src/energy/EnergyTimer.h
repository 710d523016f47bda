#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "energy/Energy.h"
#include "energy/JsonDateTime.h"
#include "energy/UpdatableEnergyObject.h"
#include "engine/Component.h"

namespace jelly {

// Regenerates energy in real time, also across the time the game was closed, and keeps the
// countdown text the displays show. One per world: a second timer removes itself.
class EnergyTimer : public Component {
 public:
  // Minutes per unit.
  static constexpr std::int32_t restoreDuration = 10;
  static constexpr std::string_view kFullText = "Full energy!";

  // The timer's part of the world's context; the record outlives a missing timer object.
  struct State {
    EnergyTimer* sharedInstance = nullptr;
    bool restoring = false;
    // True once the record was read from (or written to) the file.
    bool loaded = false;
    Energy actualEnergy{JsonDateTime()};
    std::string timerText;
    std::vector<std::weak_ptr<UpdatableEnergyObject* const>> listUpdatableObects;
  };

  static std::int32_t RestoreDuration() { return restoreDuration; }
  static JsonDateTime AddDuration(JsonDateTime time) { return time.AddMinutes(restoreDuration); }
  static State& state(World& world);
  static EnergyTimer* sharedInstance(World& world) { return state(world).sharedInstance; }
  // "H:MM:SS" of the time left, hours not wrapped at a day.
  static std::string FormatCountdown(std::int64_t ticks);

  void Awake() override;
  void OnEnable() override;
  void Update(float dt) override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartTimer();
  void RestartCoroutine();
  void UpdateTimer();
  void ReadEnergy();
  void WriteEnergy();

  Energy& actualEnergy() const { return state(world()).actualEnergy; }
  const std::string& TimerText() const { return state(world()).timerText; }
  bool restoring() const { return state(world()).restoring; }

  // Displays add themselves when they start.
  void AddUpdatableObject(const UpdatableEnergyObject& display);
  // A new scene brings its own displays.
  void ClearUpdatableObjects();

 private:
  Routine RestoreRoutine();
  void Notify();

  bool duplicate_ = false;
  RoutineId restoreRoutine_ = 0;
};

}  // namespace jelly
