#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace jelly {

class ProbeWorld;

// A convex solid that follows its object's world transform. Switching it off (SetEnabled(false))
// or deactivating its object hides it from every query. It takes its object's layer.
class Collider : public Component {
 public:
  enum class Shape { Box, Wedge };

  explicit Collider(Shape shape) : shape_(shape) {}
  ~Collider() override;

  Shape shape() const { return shape_; }

  // Local centre and full size of the shape's box, in the object's local frame.
  const glm::vec3& center() const { return center_; }
  const glm::vec3& size() const { return size_; }
  void SetCenter(const glm::vec3& c);
  void SetSize(const glm::vec3& s);

  // Triggers are reported by ray queries too, and raise trigger-enter events.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // A shape that keeps its size whatever its object's scale: a piece that grows in after a
  // restart fills its cell for the probes from the first frame, while only its look grows.
  bool ignoresScale() const { return ignoresScale_; }
  void SetIgnoresScale(bool ignore);

  // Set by the probe world while the collider is registered.
  std::uint32_t probeIndex = 0xFFFFFFFFu;

  bool UsesFrameHooks() const override { return false; }
  // No key of its own: its owner's state switches it on and off.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Changed();

  Shape shape_;
  glm::vec3 center_{0.0f, 0.5f, 0.0f};
  glm::vec3 size_{1.0f};
  bool isTrigger_ = false;
  bool ignoresScale_ = false;
  bool registered_ = false;
};

// A box; by default it fills the unit cell standing on the object's reference point.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
};

// A ramp: the box cut by a slope that rises from the bottom of its local front face (+z) to the
// top of its local back face (-z).
class WedgeCollider : public Collider {
 public:
  WedgeCollider() : Collider(Shape::Wedge) {}
};

}  // namespace jelly
