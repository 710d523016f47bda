/*
 * Gives a component its way to its world and keeps its enable hooks paired. The accessors go
 * through the owner, so they need a component already attached to an object. SetEnabled weighs the
 * enabled flag against the awoken flag and the owner's activity before it delivers a hook, and
 * routines are handed to the world.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace jelly {

Component::~Component() = default;

Component::KeyPart Component::WriteKey(KeyWriter& /*key*/) const {
  return DrawingOnly() ? KeyPart::kNone : KeyPart::kUnsaid;
}

Transform& Component::transform() const {
  return owner_->transform();
}

World& Component::world() const {
  return owner_->world();
}

Log& Component::log() const {
  return owner_->world().log();
}

Context& Component::context() const {
  return owner_->world().context();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  enabled_ = enabled;
  // Only the flag changes here; when the object next becomes active, GameObject::PropagateActivity
  // reads it and delivers OnEnable then.
  if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) {
    return;
  }
  World::BusyScope busy(world());
  if (enabled_ && !enabledCalled_) {
    // Set before the hook runs, so a hook that calls SetEnabled itself finds the true state and is
    // not delivered twice.
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled_ && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  // A routine can only run while its owner is live: one started on a destroyed or inactive
  // component would outlive it.
  if (destroyed_ || !owner_->activeInHierarchy()) {
    world().log().Warning("Routine not started on the inactive object " + owner_->name());
    return 0;
  }
  World::BusyScope busy(world());
  return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  world().routines().Stop(id);
}

void Component::StopAllRoutines() {
  world().routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
  return world().routines().IsRunning(id);
}

}  // namespace jelly
