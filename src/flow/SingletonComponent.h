#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "flow/SceneManager.h"

namespace jelly {

// What a single-instance service needs of its world, out of line: the services' headers read
// this one, and so do without the whole world.
namespace singleton {
Context& ContextOf(World& world);
// The first live component, in creation order, that `is` accepts; null when there is none.
Component* FindFirst(World& world, bool (*is)(Component&));
GameObject& CreateObject(World& world, std::string name);
// At the end of the frame.
void Destroy(GameObject& object);
}  // namespace singleton

// A long-lived service of which a world has one instance: the first one created is registered
// and kept across scene changes; another one that comes later (with a reloaded scene) removes
// its object at once. T derives from SingletonComponent<T> and names the object an instance
// made on demand gets (kObjectName).
template <class T>
class SingletonComponent : public Component {
 public:
  // The registered instance; else one found among the loaded scenes; else a new object named
  // after T carrying a new T.
  static T& Instance(World& world) {
    Slot& slot = singleton::ContextOf(world).Get<Slot>();
    if (slot.instance == nullptr) {
      Component* found = singleton::FindFirst(
          world, [](Component& component) { return dynamic_cast<T*>(&component) != nullptr; });
      if (found != nullptr) {
        slot.instance = dynamic_cast<T*>(found);
      } else {
        singleton::CreateObject(world, std::string(T::kObjectName)).template AddComponent<T>();
      }
    }
    return *slot.instance;
  }
  // The registered instance or null; never creates one.
  static T* Existing(World& world) {
    const Slot* slot = singleton::ContextOf(world).TryGet<Slot>();
    return slot != nullptr ? slot->instance : nullptr;
  }

  void Awake() final {
    Slot& slot = context().template Get<Slot>();
    if (slot.instance != nullptr && slot.instance != this) {
      duplicate_ = true;
      singleton::Destroy(gameObject());
      return;
    }
    slot.instance = static_cast<T*>(this);
    SceneManager::Of(world()).DontDestroyOnLoad(gameObject());
    AwakeInstance();
  }
  void OnDestroy() final {
    Slot* slot = context().template TryGet<Slot>();
    if (slot != nullptr && slot->instance == this) {
      slot->instance = nullptr;
    }
    if (!duplicate_) {
      DestroyInstance();
    }
  }

  bool duplicate() const { return duplicate_; }

 protected:
  // Awake and OnDestroy of the registered instance only.
  virtual void AwakeInstance() {}
  virtual void DestroyInstance() {}

 private:
  struct Slot {
    T* instance = nullptr;
  };

  bool duplicate_ = false;
};

}  // namespace jelly
