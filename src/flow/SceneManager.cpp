/*
 * Builds scenes by running a registered builder on a fresh root object, and drops them by
 * destroying that root. The builder is looked up before anything else, so a Single load of an
 * unknown name leaves the current scenes standing. The scene list, the active name and the ids of
 * persistent objects are the shared state. Loading consults those ids when it gathers the new
 * top-level objects under the root.
 */
#include "flow/SceneManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/SceneRegistry.h"

namespace jelly {

SceneManager& SceneManager::Of(World& world) {
  return world.context().Get<SceneManager>();
}

bool SceneManager::LoadScene(World& world, std::string_view name, LoadSceneMode mode) {
  const SceneRegistry::Builder* builder = SceneRegistry::Of(world).Find(name);
  if (builder == nullptr) {
    world.log().Error(UnknownScene(name));
    return false;
  }
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) {
      UnloadScene(world, scenes_.back().name);
    }
  }
  GameObject& root = world.CreateObject(std::string(name));
  // Recorded before the builder runs, so code inside it already finds this scene loaded, and
  // active too when no other was.
  scenes_.push_back({std::string(name), &root});
  if (active_.empty()) {
    active_ = name;
  }
  {
    // A builder may make a single-instance service that removes itself as a duplicate while
    // the builder still sets it up: its memory stays until the scene is built.
    World::BusyScope busy(world);
    (*builder)(root);
  }
  // What the builder made at the top belongs to the scene, unless it was kept on purpose.
  for (GameObject* object : world.AllObjects()) {
    // The id test relies on ids rising with creation: with a root id of 40, a parentless object 43
    // is moved, while the root itself and object 12 stay put.
    if (object->id() > root.id() && object->transform().parent() == nullptr &&
        !IsPersistent(*object)) {
      object->transform().SetParent(&root.transform());
    }
  }
  return true;
}

void SceneManager::UnloadScene(World& world, std::string_view name) {
  // A name can be loaded twice, since LoadScene does not check for it; the earliest entry is the
  // one taken.
  const auto it = std::find_if(scenes_.begin(), scenes_.end(),
                               [name](const Loaded& scene) { return scene.name == name; });
  if (it == scenes_.end()) {
    return;
  }
  GameObject* root = it->root;
  scenes_.erase(it);
  if (active_ == name) {
    active_ = scenes_.empty() ? std::string() : scenes_.front().name;
  }
  world.Destroy(*root);
}

bool SceneManager::SetActiveScene(std::string_view name) {
  if (!IsLoaded(name)) {
    return false;
  }
  active_ = name;
  return true;
}

bool SceneManager::IsLoaded(std::string_view name) const {
  return Root(name) != nullptr;
}

std::vector<std::string> SceneManager::LoadedScenes() const {
  std::vector<std::string> names;
  for (const Loaded& scene : scenes_) {
    names.push_back(scene.name);
  }
  return names;
}

std::string SceneManager::LastLoadedScene() const {
  return scenes_.empty() ? std::string() : scenes_.back().name;
}

GameObject* SceneManager::Root(std::string_view name) const {
  for (const Loaded& scene : scenes_) {
    if (scene.name == name) {
      return scene.root;
    }
  }
  return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  // Leaving the parent comes first in importance: an object still under a scene's root would be
  // destroyed with it, whatever its id says.
  object.transform().SetParent(nullptr);
  persistent_.insert(object.id());
}

std::string SceneManager::UnknownScene(std::string_view name) {
  return "No scene named \"" + std::string(name) + "\" to load";
}

bool SceneManager::IsPersistent(const GameObject& object) const {
  return persistent_.contains(object.id());
}

}  // namespace jelly
