/*
 * Keeps each object's cached activity in step with its hierarchy and turns changes of it into
 * component hooks. SetActive and a parent change both end in PropagateActivity, which refreshes
 * the cached flags of the whole subtree before the first hook runs, so hooks read the new
 * activity. Objects with colliders also report layer, transform and activity changes to the
 * world's probes.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/World.h"

namespace jelly {

GameObject::GameObject(World& world, std::uint64_t id, std::string name)
    : world_(world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
  tag_ = std::move(tag);
  world_.OnStructureChanged();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= Layers::kCount) {
    world_.log().Error("Layer out of range: " + std::to_string(layer));
    return;
  }
  layer_ = layer;
  if (colliderCount_ > 0) {
    world_.probes().OnObjectChanged(*this);
  }
}

void GameObject::RefreshActivity() {
  const Transform* parent = transform_.parent();
  // Reads only the direct parent's cached flag, so the recursion must go from parent to child; the
  // other way round, children would copy a stale value.
  activeInHierarchy_ =
      activeSelf_ && !destroyed_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  for (Transform* c : transform_.children()) {
    c->gameObject().RefreshActivity();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) {
    return;
  }
  // Taken before activeSelf_ changes, for the comparison in PropagateActivity. An object switched
  // on under an inactive parent goes from false to false and gets no hooks.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  PropagateActivity(wasActive);
}

void GameObject::PropagateActivity(bool wasActive) {
  RefreshActivity();
  world_.OnStructureChanged();
  const bool nowActive = activeInHierarchy();
  if (nowActive == wasActive) {
    return;
  }
  World::BusyScope busy(world_);
  // Walk the subtree that follows this object's activity: children switched off themselves
  // keep their state.
  std::vector<GameObject*> affected;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    affected.push_back(o);
    // Pushed in reverse because the stack pops the last one first: children A and B are visited as
    // A, A's subtree, then B.
    for (auto it = o->transform_.children().rbegin(); it != o->transform_.children().rend(); ++it) {
      GameObject& child = (*it)->gameObject();
      if (child.activeSelf_) {
        stack.push_back(&child);
      }
    }
  }
  for (GameObject* o : affected) {
    // A hook further up may have changed activity again or destroyed objects of this subtree.
    if (o->destroyed_ || o->activeInHierarchy() != nowActive) {
      continue;
    }
    if (o->colliderCount_ > 0) {
      world_.probes().OnObjectChanged(*o);
    }
    // Goes by index and reads the size anew each time, since a hook may add a component and so
    // reallocate the vector; the added one is then visited too.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_ || o->destroyed_ || o->activeInHierarchy() != nowActive) {
        continue;
      }
      if (nowActive) {
        if (!c.awoken_) {
          world_.Awaken(c);
        } else if (c.enabled_ && !c.enabledCalled_) {
          c.enabledCalled_ = true;
          c.OnEnable();
        }
      } else {
        // Routines end with their object's activity, including any OnDisable starts.
        c.StopAllRoutines();
        if (c.enabledCalled_) {
          c.enabledCalled_ = false;
          c.OnDisable();
          c.StopAllRoutines();
        }
      }
    }
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner must be set before the world hears of the component, whose accessors go through it.
  // The reference stays good after the move, as only the pointer changes hands.
  c.owner_ = this;
  components_.push_back(std::move(component));
  world_.OnComponentAdded(c);
}

void GameObject::RemoveComponent(Component& component) {
  world_.DestroyComponent(component);
}

void GameObject::OnTransformChanged() {
  if (colliderCount_ > 0) {
    world_.probes().OnObjectChanged(*this);
  }
}

void GameObject::OnParentChanged(bool wasActive) {
  PropagateActivity(wasActive);
}

}  // namespace jelly
