#pragma once

#include <cstdint>

#include "engine/Routine.h"

namespace jelly {

class Collider;
class Context;
class GameObject;
class KeyWriter;
class Log;
class Transform;
class World;

// Behaviour attached to an object. The world calls the hooks:
//   Awake      once, when the object first exists in an active hierarchy (after a template is
//              built whole, so children are in place);
//   OnEnable   after Awake and whenever the component becomes active and enabled again;
//   Start      once, before the first Update;
//   Update / LateUpdate every frame while active and enabled;
//   OnTriggerEnter once per new overlap with a trigger;
//   OnDestroy  when the object or component goes away.
// ResetObject, DisappearEO and AppearEO answer the messages of those names.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  // The world's log and context, which most parts need of their world; they spare a part's
  // source the whole world header.
  Log& log() const;
  Context& context() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Routines run until they finish, are stopped, or the component's object is deactivated or
  // destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void LateUpdate(float /*dt*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDestroy() {}

  // Components that never use Start, Update or LateUpdate (colliders, renderers) return false,
  // so frames do not walk them.
  virtual bool UsesFrameHooks() const { return true; }
  // Parts that only move what is drawn (jelly wobble, particles) return true: a world that is
  // never drawn skips their frame hooks.
  virtual bool DrawingOnly() const { return false; }
  // Called on every live drawing-only part just before its world is drawn, frame or not (a
  // thumbnail is shot right after a stage is built): parts that derive what is drawn from other
  // parts bring it up to date here.
  virtual void OnWillRender() {}

  // How a part takes its share in the key by which a search tells stages at rest apart.
  enum class KeyPart {
    kUnsaid,   // the class has not said: the stage key test refuses it
    kNone,     // nothing of its own that play changes: it only shows, stays as built, or
               // follows from other parts
    kWritten,  // its state is written
  };
  // Writes what a search must know of this part's state into `key` and says kWritten, or says
  // kNone and writes nothing. Drawing-only parts say kNone; every other class a stage holds
  // must say which it is.
  virtual KeyPart WriteKey(KeyWriter& key) const;

  virtual void ResetObject() {}
  virtual void DisappearEO() {}
  virtual void AppearEO() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not since
  bool destroyed_ = false;
};

}  // namespace jelly
