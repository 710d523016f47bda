#include "engine/KeyWriter.h"

#include <cmath>

namespace jelly {

namespace {

std::int32_t Tenths(float v) {
  return static_cast<std::int32_t>(std::lround(v * 10.0f));
}

// Wrapped into one turn: -5 and 355 degrees are one angle, whichever way it was read.
std::int32_t Degrees(float v) {
  const auto steps = static_cast<std::int32_t>(std::lround(v / 5.0f)) % 72;
  return steps < 0 ? steps + 72 : steps;
}

}  // namespace

void KeyWriter::Position(const glm::vec3& p) {
  for (float v : {p.x, p.y, p.z}) {
    Number(Tenths(v));
  }
}

void KeyWriter::Angles(const glm::vec3& euler) {
  for (float v : {euler.x, euler.y, euler.z}) {
    Number(Degrees(v));
  }
}

void KeyWriter::Countdown(double seconds) {
  Number(static_cast<std::int32_t>(std::floor(seconds * 2.0)));
  timed_ = true;
}

void KeyWriter::Cycle(double seconds) {
  Number(static_cast<std::int32_t>(std::floor(seconds / kCycleStep)));
  timed_ = true;
}

}  // namespace jelly
