#pragma once

namespace jelly {

// A range of values an audio event draws from (a volume, a pitch), or the decibels of volume 0
// and volume 1.
struct RangedFloat {
  float minValue = 0.0f;
  float maxValue = 0.0f;

  constexpr RangedFloat() = default;
  constexpr RangedFloat(float min, float max) : minValue(min), maxValue(max) {}
};

}  // namespace jelly
