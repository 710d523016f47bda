/*
 * Forces a loaded range into its field's bounds: each end is clamped on its own, the two are then
 * put in order, and a warning is logged when the result differs from the input.
 */
#include "audio/MinMaxRangeAttribute.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace jelly {

namespace {

std::string Shown(RangedFloat r) {
  std::ostringstream out;
  out << r.minValue << " to " << r.maxValue;
  return out.str();
}

}  // namespace

RangedFloat MinMaxRangeAttribute::Check(RangedFloat value, std::string_view what, Log& log) const {
  // A NaN would pass through std::clamp, so non-finite ends become Min: with bounds 0.5 to 2, an
  // infinite end gives 0.5, not 2.
  auto clamp = [this](float v) { return std::isfinite(v) ? std::clamp(v, Min, Max) : Min; };
  RangedFloat checked(clamp(value.minValue), clamp(value.maxValue));
  if (checked.minValue > checked.maxValue) {
    std::swap(checked.minValue, checked.maxValue);
  }
  if (checked.minValue != value.minValue || checked.maxValue != value.maxValue) {
    log.Warning(std::string(what) + ": the range " + Shown(value) + " is outside " +
                Shown(RangedFloat(Min, Max)) + " or reversed; " + Shown(checked) + " is used");
  }
  return checked;
}

}  // namespace jelly
