#include "engine/KeyWriter.h"

#include <cmath>

namespace jelly {

namespace {

std::int32_t Tenths(float v) {
  return static_cast<std::int32_t>(std::lround(v * 10.0f));
}

std::int32_t Degrees(float v) {
  return static_cast<std::int32_t>(std::lround(v / 5.0f)) % 72;
}

}  // namespace

void KeyWriter::Position(const glm::vec3& p) {
  values_.insert(values_.end(), {Tenths(p.x), Tenths(p.y), Tenths(p.z)});
}

void KeyWriter::Angles(const glm::vec3& euler) {
  values_.insert(values_.end(), {Degrees(euler.x), Degrees(euler.y), Degrees(euler.z)});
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
