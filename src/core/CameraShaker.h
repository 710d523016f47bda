#pragma once

namespace jelly {

// The shake of the in-level view, carried by the parent of the main camera: heavy impacts
// (a landing stalactite) jolt it. Without one nothing shakes.
class CameraShaker {
 public:
  virtual ~CameraShaker() = default;
  virtual void Shake() = 0;
};

}  // namespace jelly
