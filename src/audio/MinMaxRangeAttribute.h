#pragma once

#include <string_view>

#include "audio/RangedFloat.h"
#include "engine/Log.h"

namespace jelly {

// The bounds a RangedFloat field accepts. Event files are checked against them when they are
// loaded, so a mistyped range cannot make a sound deafening or play it backwards.
struct MinMaxRangeAttribute {
  float Min = 0.0f;
  float Max = 1.0f;

  constexpr MinMaxRangeAttribute(float min, float max) : Min(min), Max(max) {}

  // `value` kept within the bounds, with its ends in order; anything changed is logged as a
  // warning naming `what`.
  RangedFloat Check(RangedFloat value, std::string_view what, Log& log) const;
};

}  // namespace jelly
