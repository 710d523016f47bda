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

  explicit ProbeWorld(World& world);
  ProbeWorld(const ProbeWorld&) = delete;
  ProbeWorld& operator=(const ProbeWorld&) = delete;
  ~ProbeWorld();

  // The first collider the ray meets within maxDistance. A collider that contains the origin
  // is never reported; a ray starting on a face and heading inwards hits it at distance 0.
  std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance = kUnbounded,
                                std::uint32_t layerMask = Layers::kAll) const;

  // Every collider the ray meets, nearest first.
  std::vector<RayHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                 float maxDistance = kUnbounded,
                                 std::uint32_t layerMask = Layers::kAll) const;

  // Colliders that overlap an oriented box given by its centre and half extents, triggers
  // included, in registration order.
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                    std::uint32_t layerMask = Layers::kAll) const;

  // Raises OnTriggerEnter on both sides of every trigger overlap that began since last call:
  // first on the trigger's object (with the other collider), then on the other object (with the
  // trigger). Colliders on the same object never pair up.
  void DeliverTriggerEvents();

  // Number of ray queries answered so far (for benchmarks and tests).
  std::uint64_t rayCount() const { return rayCount_; }

  // With the index off every query tests every collider: the reference the index must match.
  void SetUseIndex(bool useIndex);

  // Overlaps need a penetration deeper than this, so blocks that only touch do not overlap.
  static constexpr float kOverlapEpsilon = 1e-5f;

  // Bookkeeping called by colliders and objects.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void MarkDirty(Collider& collider);
  void OnObjectChanged(GameObject& object);

 private:
  struct Impl;
  World& world_;
  mutable std::uint64_t rayCount_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace jelly
