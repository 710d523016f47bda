#pragma once

#include <cstdint>
#include <random>

namespace jelly {

// Seeded random numbers. Each world owns one, so runs are reproducible.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x6A656C6C79ULL) : engine_(seed) {}

  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // A float in the closed range [min, max].
  float Range(float min, float max);
  // An integer in the half-open range [min, max); returns min when the range is empty.
  int Range(int min, int max);

 private:
  std::mt19937_64 engine_;
};

}  // namespace jelly
