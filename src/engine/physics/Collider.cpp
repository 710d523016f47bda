/*
 * Keeps the probe world informed about a collider: it is registered from Awake to OnDestroy, and
 * changes in between only mark it dirty, leaving the recomputation to the next refresh.
 */
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

Collider::~Collider() = default;

void Collider::SetCenter(const glm::vec3& c) {
  center_ = c;
  Changed();
}

void Collider::SetSize(const glm::vec3& s) {
  size_ = s;
  Changed();
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  Changed();
}

void Collider::SetIgnoresScale(bool ignore) {
  ignoresScale_ = ignore;
  Changed();
}

void Collider::Changed() {
  // Values set before Awake need no mark, because Add marks the new entry itself.
  if (registered_) {
    world().probes().MarkDirty(*this);
  }
}

void Collider::Awake() {
  registered_ = true;
  gameObject().AdjustColliderCount(1);
  world().probes().Add(*this);
}

void Collider::OnEnable() {
  Changed();
}

void Collider::OnDisable() {
  Changed();
}

void Collider::OnDestroy() {
  if (registered_) {
    registered_ = false;
    gameObject().AdjustColliderCount(-1);
    world().probes().Remove(*this);
  }
}

}  // namespace jelly
