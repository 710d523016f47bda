#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/SceneManager.h"

namespace jelly {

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
    Slot& slot = world.context().Get<Slot>();
    if (slot.instance == nullptr) {
      if (T* found = world.FindObjectOfType<T>()) {
        slot.instance = found;
      } else {
        world.CreateObject(std::string(T::kObjectName)).template AddComponent<T>();
      }
    }
    return *slot.instance;
  }
  // The registered instance or null; never creates one.
  static T* Existing(World& world) {
    const Slot* slot = world.context().TryGet<Slot>();
    return slot != nullptr ? slot->instance : nullptr;
  }

  void Awake() final {
    Slot& slot = world().context().template Get<Slot>();
    if (slot.instance != nullptr && slot.instance != this) {
      duplicate_ = true;
      world().Destroy(gameObject());
      return;
    }
    slot.instance = static_cast<T*>(this);
    SceneManager::Of(world()).DontDestroyOnLoad(gameObject());
    AwakeInstance();
  }
  void OnDestroy() final {
    Slot* slot = world().context().template TryGet<Slot>();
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
