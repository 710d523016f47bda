#include "engine/Random.h"

#include <cmath>

namespace jelly {

float Random::Range(float min, float max) {
  if (!(min < max)) {
    return min;
  }
  // Draw on a 2^24 lattice that includes both ends, so max itself can come up.
  constexpr std::uint64_t kSteps = 1u << 24;
  const std::uint64_t k = engine_() % (kSteps + 1);
  const double t = static_cast<double>(k) / static_cast<double>(kSteps);
  return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

int Random::Range(int min, int max) {
  if (max <= min) {
    return min;
  }
  std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
  return static_cast<int>(dist(engine_));
}

}  // namespace jelly
