/*
 * Builds a clip from keyframed curves and evaluates a curve at a given time.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace jelly::ui {

AnimationClip& AnimationClip::Animate(std::string path, Property property, std::vector<Key> keys) {
  // The length only ever grows here, so a longer one set beforehand stays.
  for (const Key& k : keys) {
    length = std::max(length, k.time);
  }
  curves.push_back({std::move(path), property, std::move(keys)});
  return *this;
}

float AnimationClip::Sample(const Curve& curve, float time) {
  const std::vector<Key>& keys = curve.keys;
  if (keys.empty()) {
    return 0.0f;
  }
  if (time <= keys.front().time) {
    return keys.front().value;
  }
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time < keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      // The divisor is positive even if keys share a time, as a.time <= time < b.time. Easing
      // turns t = 0.25 into 0.15625.
      float t = (time - a.time) / (b.time - a.time);
      t = t * t * (3.0f - 2.0f * t);
      return a.value + (b.value - a.value) * t;
    }
  }
  return keys.back().value;
}

}  // namespace jelly::ui
