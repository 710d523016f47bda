#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/InlineVector.h"

namespace jelly {

// Where the parts of a stage write their share of the key by which a search tells one stage at
// rest from another: small whole numbers, rounded so that stages no player could tell apart
// write the same ones.
class KeyWriter {
 public:
  // The step, in seconds, by which a spike cycle's phase is counted; the solver's wait lasts as
  // long.
  static constexpr double kCycleStep = 0.6;

  // The view counts only `withView`: where something on the stage depends on it.
  explicit KeyWriter(bool withView) : withView_(withView) {}

  bool withView() const { return withView_; }

  void Number(std::int32_t value) { values_.push_back(value); }
  void Flag(bool value) { values_.push_back(value ? 1 : 0); }
  // Tenths of a cell: resting pieces sit on the grid, float noise stays far below this.
  void Position(const glm::vec3& p);
  // Steps of 5 degrees, so a turn that lands a hair off its angle still meets its twin.
  void Angles(const glm::vec3& euler);
  // A running countdown by half seconds: stages that differ by less are one stage. Every slide
  // takes its own length of time, so counted to the frame the countdown would make a new stage
  // of nearly every play, though no player times a swipe to the frame; a countdown of ten
  // seconds then keeps some twenty stages of each place.
  void Countdown(double seconds);
  // A cycle's phase by kCycleStep, for the same reason: it then takes a few values a cycle, and
  // each of the solver's waits moves it on by one.
  void Cycle(double seconds);
  // True once a countdown or a cycle was written: waiting alone can then change the stage.
  bool timed() const { return timed_; }

  // What a stage writes fits in the writer itself but for the largest.
  using Values = InlineVector<std::int32_t, 1024>;
  const Values& values() const { return values_; }
  // Drops what was written from `size` on.
  void Truncate(std::size_t size) { values_.Truncate(size); }

 private:
  Values values_;
  bool withView_;
  bool timed_ = false;
};

}  // namespace jelly
