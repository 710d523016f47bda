#pragma once

#include <string>
#include <vector>

namespace jelly::ui {

// A named, keyframed animation of interface elements: scale, position and alpha over time.
struct AnimationClip {
  enum class Property : std::uint8_t {
    Scale,  // x and y together
    ScaleX,
    ScaleY,
    PositionX,  // the transform's local position, added after layout
    PositionY,
    Alpha,  // of the element's alpha group, else of its graphic
  };
  struct Key {
    float time;
    float value;
  };
  struct Curve {
    // The element: "" for the animator's own object, else a child path ("Panel/Title").
    std::string path;
    Property property;
    // In time order. Values ease in and out between keys.
    std::vector<Key> keys;
  };
  // A named moment of the clip that the animator reports when it passes.
  struct Event {
    float time;
    std::string name;
  };

  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<Event> events;

  AnimationClip& Animate(std::string path, Property property, std::vector<Key> keys);
  // The value of `curve` at `time` (held before the first key and after the last).
  static float Sample(const Curve& curve, float time);
};

}  // namespace jelly::ui
