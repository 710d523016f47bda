/*
 * Runs the life of a world's objects and components, from creation and waking through the frame
 * steps to release. Destruction has two stages: DestroyTree and RetireComponent call the closing
 * hooks and set flags, and FreeDestroyed releases the memory once the last BusyScope ends, so
 * pointers held further up the call stack stay valid. Structural changes raise structureVersion_,
 * which makes the cached component lists rebuild on their next use. While a template is being
 * built, waking is queued in pendingAwake_ until the outermost build is done.
 */
#include "engine/World.h"

#include <algorithm>

namespace jelly {

World::World() : templates_(&log_), probes_(std::make_unique<ProbeWorld>(*this)) {}

World::~World() {
  // Routines may refer to components; end them before the objects go.
  routines_.Clear();
  // Every component is flagged before the first object goes, so the flag reads the same whichever
  // object is freed first. This path itself calls no OnDisable or OnDestroy.
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      c->destroyed_ = true;
    }
  }
  objects_.clear();
}

GameObject& World::NewObject(std::string name, Transform* parent) {
  if (parent != nullptr && parent->gameObject().destroyed()) {
    log_.Error("Cannot create " + name + " under the destroyed object " +
               parent->gameObject().name());
    parent = nullptr;
  }
  objects_.push_back(std::make_unique<GameObject>(*this, nextId_++, std::move(name)));
  GameObject& o = *objects_.back();
  if (parent != nullptr) {
    o.transform().SetParent(parent, false);
  }
  OnStructureChanged();
  return o;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent);
}

GameObject* World::Instantiate(std::string_view path, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
  const Templates::Builder* builder = templates_.Find(path);
  if (builder == nullptr) {
    log_.Error("Template not found: " + std::string(path));
    return nullptr;
  }
  // The object is named after the last path segment: "props/crate" gives "crate", and a path
  // without a slash is used whole.
  const std::size_t slash = path.rfind('/');
  GameObject& root = NewObject(
      std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), parent);
  root.transform().SetPositionAndRotation(position, rotation);
  BusyScope busy(*this);
  ++buildDepth_;
  (*builder)(root);
  --buildDepth_;
  if (buildDepth_ == 0) {
    // The template is complete: wake its components in the order they were added.
    std::vector<Component*> pending;
    // Swapped out first, since an Awake may instantiate another template and fill pendingAwake_
    // again during the loop.
    pending.swap(pendingAwake_);
    for (Component* c : pending) {
      if (!c->destroyed_ && !c->awoken_ && c->gameObject().activeInHierarchy()) {
        Awaken(*c);
      }
    }
  }
  return &root;
}

void World::OnComponentAdded(Component& component) {
  OnStructureChanged();
  if (!component.gameObject().activeInHierarchy()) {
    return;
  }
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(&component);
  } else {
    Awaken(component);
  }
}

void World::Awaken(Component& c) {
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(&c);
    return;
  }
  BusyScope busy(*this);
  // RetireComponent calls OnDestroy only for awoken components, so the flag is set first: one that
  // destroys itself inside Awake still gets its OnDestroy.
  c.awoken_ = true;
  c.Awake();
  // Tested after Awake, which may have disabled, deactivated or destroyed the component.
  if (!c.destroyed_ && c.enabled_ && !c.enabledCalled_ && c.gameObject().activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
}

// During a frame the object stays live until Step empties the queue, and it is queued once however
// often this is called.
void World::Destroy(GameObject& object) {
  if (!inFrame_) {
    DestroyImmediate(object);
    return;
  }
  if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &object) == pendingDestroy_.end()) {
    pendingDestroy_.push_back(&object);
  }
}

void World::DestroyImmediate(GameObject& object) {
  if (object.destroyed_) {
    return;
  }
  BusyScope busy(*this);
  object.transform().DetachFromParent();
  DestroyTree(object);
}

void World::DestroyTree(GameObject& object) {
  // Children first, so a parent's OnDestroy still sees a consistent object.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) {
    DestroyTree(child->gameObject());
  }
  // By index, as a hook may add a component and reallocate the vector; one added here is retired
  // too.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    RetireComponent(*object.components_[i]);
  }
  object.destroyed_ = true;
  object.activeInHierarchy_ = false;
  hasDestroyed_ = true;
  OnStructureChanged();
}

void World::RetireComponent(Component& c) {
  if (c.destroyed_) {
    return;
  }
  c.StopAllRoutines();
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  if (c.awoken_) {
    c.OnDestroy();
  }
  // Set after the hooks, so they run on a component still counted as live. The version rises after
  // that, because a look-up inside a hook may have cached the component again.
  c.destroyed_ = true;
  // Whatever the hooks above started dies with the component.
  c.StopAllRoutines();
  hasDestroyed_ = true;
  OnStructureChanged();
}

void World::DestroyComponent(Component& c) {
  if (c.destroyed_) {
    return;
  }
  BusyScope busy(*this);
  RetireComponent(c);
}

// Runs when busy_ falls to zero. Surviving objects are swept too, as DestroyComponent retires a
// component without its object. The caches hold raw pointers, hence the version change at the end.
void World::FreeDestroyed() {
  if (!hasDestroyed_) {
    return;
  }
  hasDestroyed_ = false;
  for (auto& o : objects_) {
    auto& cs = o->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->destroyed_; }),
             cs.end());
  }
  // Destroyed objects were detached from their parents; their own children died with them.
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed_; }),
      objects_.end());
  OnStructureChanged();
}

std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) {
    if (!o->destroyed_) {
      out.push_back(o.get());
    }
  }
  return out;
}

std::size_t World::objectCount() const {
  return AllObjects().size();
}

void World::PrepareDrawing() {
  for (Component* part : LiveComponents()) {
    if (part->DrawingOnly()) {
      part->OnWillRender();
    }
  }
}

void World::SetDrawn(bool drawn) {
  drawn_ = drawn;
  // drawn_ decides what enters ticking_ but leaves structureVersion_ alone, so the lists are
  // marked stale by hand.
  liveVersion_ = ~0ULL;
}

// One pass fills both lists, so they match the same version. Disabled and not yet awoken
// components are included; callers that care must test for them.
const std::vector<Component*>& World::LiveComponents() const {
  if (liveVersion_ == structureVersion_) {
    return live_;
  }
  live_.clear();
  ticking_.clear();
  for (const auto& o : objects_) {
    if (o->destroyed_ || !o->activeInHierarchy()) {
      continue;
    }
    for (const auto& c : o->components_) {
      if (!c->destroyed_) {
        live_.push_back(c.get());
        if (c->UsesFrameHooks() && (drawn_ || !c->DrawingOnly())) {
          ticking_.push_back(c.get());
        }
      }
    }
  }
  liveVersion_ = structureVersion_;
  return live_;
}

const std::vector<Component*>& World::TickingComponents() const {
  LiveComponents();
  return ticking_;
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->name_ == name && o->activeInHierarchy()) {
      return o.get();
    }
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->tag_ == tag && o->activeInHierarchy()) {
      return o.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->tag_ == tag && o->activeInHierarchy()) {
      out.push_back(o.get());
    }
  }
  return out;
}

void World::SendMessage(GameObject& object, std::string_view message) {
  void (Component::*hook)() = nullptr;
  if (message == "ResetObject") {
    hook = &Component::ResetObject;
  } else if (message == "DisappearEO") {
    hook = &Component::DisappearEO;
  } else if (message == "AppearEO") {
    hook = &Component::AppearEO;
  } else {
    log_.Warning("Unknown message: " + std::string(message));
    return;
  }
  BusyScope busy(*this);
  // Index loop: a receiver may add components to its own object. Components that never woke
  // have no state to answer with.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (!c->destroyed_ && c->awoken_) {
      (c->*hook)();
    }
  }
}

void World::SendMessageToLayer(int layer, std::string_view message) {
  BusyScope busy(*this);
  // Targets are collected first because a receiver may create objects and reallocate objects_.
  // Such newcomers do not get the message.
  std::vector<GameObject*> targets;
  for (const auto& o : objects_) {
    if (!o->destroyed_ && o->layer_ == layer) {
      targets.push_back(o.get());
    }
  }
  for (GameObject* o : targets) {
    if (!o->destroyed_) {
      SendMessage(*o, message);
    }
  }
}

void World::Step(float realDt) {
  BusyScope busy(*this);
  inFrame_ = true;
  unscaledDeltaTime_ = realDt;
  // With realDt 0.02 and timeScale_ 0.5, game time gains 0.01 and real time 0.02. At scale 0 the
  // component hooks still run, with a zero delta.
  deltaTime_ = realDt * timeScale_;
  time_ += deltaTime_;
  realTime_ += realDt;
  ++frameCount_;
  routines_.BeginFrame(time_, realTime_);

  for (auto& hook : frameHooks_) {
    hook(*this);
  }
  // A copy, since Start and Update may change the stage and rebuild the cached list. A component
  // created from here on waits for the next frame to start.
  const std::vector<Component*> live = TickingComponents();
  for (Component* c : live) {
    if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  for (Component* c : live) {
    if (c->started_ && c->isActiveAndEnabled()) {
      c->Update(deltaTime_);
    }
  }
  routines_.Advance();
  // Fetched again, so a started component whose object was switched on during Update still gets
  // its LateUpdate.
  const std::vector<Component*> late = TickingComponents();
  for (Component* c : late) {
    if (c->started_ && c->isActiveAndEnabled()) {
      c->LateUpdate(deltaTime_);
    }
  }
  probes_->DeliverTriggerEvents();

  // Destroys requested during the frame, including those requested by OnDestroy itself.
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    for (GameObject* o : batch) {
      // A queued child may already have died with its queued parent.
      if (!o->destroyed_) {
        o->transform().DetachFromParent();
        DestroyTree(*o);
      }
    }
    OnStructureChanged();
  }
  inFrame_ = false;
}

}  // namespace jelly
