#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/Templates.h"
#include "engine/physics/ProbeWorld.h"

namespace jelly {

// One running game: its objects, clocks, routines, probes, templates, log, random numbers and
// per-world context. A frame (Step) runs, in order: the frame hooks (input), every live
// component's Start (first time) and Update, one step of the routines, LateUpdate, the trigger
// events, and finally the destroys that were deferred to the end of the frame.
class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  Log& log() { return log_; }
  Random& random() { return random_; }
  ProbeWorld& probes() { return *probes_; }
  const ProbeWorld& probes() const { return *probes_; }
  Templates& templates() { return templates_; }
  Context& context() { return context_; }
  RoutineScheduler& routines() { return routines_; }

  // Objects.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds the template at `path`; logs an error and returns nullptr for an unknown path.
  GameObject* Instantiate(std::string_view path, const glm::vec3& position = glm::vec3(0.0f),
                          const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                          Transform* parent = nullptr);
  // At the end of the frame (at once when no frame is running).
  void Destroy(GameObject& object);
  void DestroyImmediate(GameObject& object);
  void DestroyComponent(Component& component);
  // Every object not destroyed, in creation order.
  std::vector<GameObject*> AllObjects() const;
  std::size_t objectCount() const;

  // Look-ups see active objects only, in creation order.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // A copy, so callers may change the stage while they walk it. T is a component class or an
  // interface some components have.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    return CachedOfType<T>();
  }
  // Components of active, live objects, in creation order; cached like the class look-ups, and
  // not copied: the stage must not change while the caller walks them.
  const std::vector<Component*>& LiveComponents() const;
  template <class T>
  T* FindObjectOfType() const {
    const auto& all = CachedOfType<T>();
    return all.empty() ? nullptr : all.front();
  }

  // Messages: "ResetObject", "DisappearEO", "AppearEO". A message reaches every component of
  // the object; a layer message reaches every object on that layer, active or not, because a
  // reset must also bring back what was switched off during play.
  void SendMessage(GameObject& object, std::string_view message);
  void SendMessageToLayer(int layer, std::string_view message);

  // Frame.
  using FrameHook = std::function<void(World&)>;
  // Hooks run first in every frame, in the order added (the input refresh goes here).
  void AddFrameHook(FrameHook hook) { frameHooks_.push_back(std::move(hook)); }
  // One frame of `realDt` seconds; game time advances by realDt * timeScale.
  void Step(float realDt);

  // Clocks.
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double realtimeSinceStartup() const { return realTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  // False for a world no one sees (a search): the frames then skip drawing-only parts.
  // Lets every live drawing-only part bring what it draws up to date (OnWillRender); the
  // renderer calls it before each picture of the world.
  void PrepareDrawing();
  bool drawn() const { return drawn_; }
  void SetDrawn(bool drawn);
  std::uint64_t frameCount() const { return frameCount_; }

  // Screen size in pixels, set by the platform each frame; cameras read it.
  glm::ivec2 screenSize() const { return screenSize_; }
  void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

  // While any scope is alive, destroyed objects stay allocated: engine code that calls out to
  // game hooks holds one, so a hook may destroy anything without pulling memory from under it.
  class BusyScope {
   public:
    explicit BusyScope(World& world) : world_(world) { ++world_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() {
      if (--world_.busy_ == 0) {
        world_.FreeDestroyed();
      }
    }

   private:
    World& world_;
  };

  // Internal notifications from objects and components.
  void OnStructureChanged() { ++structureVersion_; }
  void OnComponentAdded(Component& component);
  bool buildingTemplate() const { return buildDepth_ > 0; }

 private:
  friend class GameObject;

  GameObject& NewObject(std::string name, Transform* parent);
  void DestroyTree(GameObject& object);
  // Ends a component's part in the world: routines, OnDisable, OnDestroy.
  void RetireComponent(Component& component);
  void FreeDestroyed();
  void Awaken(Component& component);
  template <class T>
  const std::vector<T*>& CachedOfType() const;
  const std::vector<Component*>& TickingComponents() const;

  Log log_;
  Random random_;
  Templates templates_;
  Context context_;
  RoutineScheduler routines_;
  std::unique_ptr<ProbeWorld> probes_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingAwake_;
  std::vector<FrameHook> frameHooks_;
  std::uint64_t nextId_ = 1;
  std::uint64_t structureVersion_ = 0;
  int buildDepth_ = 0;
  bool inFrame_ = false;
  int busy_ = 0;
  bool hasDestroyed_ = false;

  // Class look-ups are cached until the set of live objects or components changes.
  struct TypeCacheBase {
    virtual ~TypeCacheBase() = default;
    std::uint64_t version = ~0ULL;
  };
  template <class T>
  struct TypeCache : TypeCacheBase {
    std::vector<T*> items;
  };
  mutable std::unordered_map<TypeKey, std::unique_ptr<TypeCacheBase>> typeCache_;
  mutable std::uint64_t liveVersion_ = ~0ULL;
  mutable std::vector<Component*> live_;
  mutable std::vector<Component*> ticking_;  // the live ones that use frame hooks

  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double realTime_ = 0.0;
  float timeScale_ = 1.0f;
  bool drawn_ = true;
  std::uint64_t frameCount_ = 0;
  glm::ivec2 screenSize_{1280, 720};
};

template <class T>
const std::vector<T*>& World::CachedOfType() const {
  static_assert(std::is_polymorphic_v<T>);
  auto& slot = typeCache_[KeyOf<T>()];
  if (!slot) {
    slot = std::make_unique<TypeCache<T>>();
  }
  auto& cache = static_cast<TypeCache<T>&>(*slot);
  if (cache.version != structureVersion_) {
    cache.items.clear();
    for (Component* c : LiveComponents()) {
      if (T* t = dynamic_cast<T*>(c)) {
        cache.items.push_back(t);
      }
    }
    cache.version = structureVersion_;
  }
  return cache.items;
}

}  // namespace jelly
