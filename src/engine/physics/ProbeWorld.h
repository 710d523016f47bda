#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Layers.h"

namespace jelly {

class Collider;
class GameObject;
class World;

struct RayHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// Answers "what is there" for game logic: rays and overlap boxes against the colliders of one
// world, plus trigger-enter events. Exact and deterministic: hits at equal distance go to the
// collider registered first.
class ProbeWorld {
 public:
  static constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  // A face at the very end of a ray is within reach even when rounding in the caller's origin
  // puts it a hair beyond (1.0f + 0.1f lies 0.10000002 above 1.0, a ray of 0.1 from there
  // missed it): rays reach this much further than asked.
  static constexpr float kReachSlack = 1e-4f;

  explicit ProbeWorld(World& world);
  ProbeWorld(const ProbeWorld&) = delete;
  ProbeWorld& operator=(const ProbeWorld&) = delete;
  ~ProbeWorld();

  // The first collider the ray meets within maxDistance (inclusive, and kReachSlack beyond it
  // so that rounding in the origin does not lose a face at the very end). Solids are closed, so a
  // ray grazing an edge or running along a face hits. A collider that contains the origin is
  // never reported, and the ray goes on to what lies beyond it; an origin on a face counts as
  // inside unless the ray heads strictly inwards, which hits at distance 0. The direction is
  // normalised; a zero or non-finite direction, or a negative maxDistance, hits nothing.
  // Triggers are reported like any collider. Only colliders whose layer bit is in layerMask
  // take part; switched-off colliders and inactive objects never do.
  std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance = kUnbounded,
                                std::uint32_t layerMask = Layers::kAll) const;

  // Every collider the ray meets, by distance and then registration order.
  std::vector<RayHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                 float maxDistance = kUnbounded,
                                 std::uint32_t layerMask = Layers::kAll) const;

  // Colliders that overlap an oriented box given by its centre and half extents, triggers
  // included, in registration order. Overlap means penetrating deeper than kOverlapEpsilon, so
  // a probe the size of a cell does not find the neighbouring blocks it touches.
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                    std::uint32_t layerMask = Layers::kAll) const;

  // Raises OnTriggerEnter on both sides of every trigger overlap that began since last call:
  // first on the trigger's object (with the other collider), then on the other object (with the
  // trigger). Every live component hears it, enabled or not. Colliders on the same object never
  // pair up; a pair that separates (or is switched off) and meets again fires again.
  void DeliverTriggerEvents();

  // Number of ray queries answered so far (for benchmarks and tests).
  std::uint64_t rayCount() const { return rayCount_; }

  // With the index off every query tests every collider: the reference the index must match.
  void SetUseIndex(bool useIndex);

  // Overlaps need a penetration deeper than this, so blocks that only touch do not overlap.
  static constexpr float kOverlapEpsilon = 1e-5f;

  // Bookkeeping called by colliders and objects. Changes are picked up lazily by the next query.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void MarkDirty(Collider& collider);
  void OnObjectChanged(GameObject& object);

 private:
  struct Impl;
  mutable std::uint64_t rayCount_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace jelly
