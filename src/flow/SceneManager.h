#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace jelly {

class GameObject;
class World;

enum class LoadSceneMode { Single, Additive };

// The loaded scenes of a world, in load order, and the active one. A scene is one object tree
// under a root named after it: every object its builder leaves at the top is moved under that
// root, so unloading the scene is destroying the root. Objects kept across scene changes
// (DontDestroyOnLoad) stay at the top and belong to no scene.
class SceneManager {
 public:
  static SceneManager& Of(World& world);

  // Builds the registered scene `name`: added to the loaded ones, or replacing all of them.
  // An unknown name is logged as an error and changes nothing. A scene loaded for the first
  // time becomes the active one only when no other is loaded; SetActiveScene chooses.
  bool LoadScene(World& world, std::string_view name, LoadSceneMode mode);
  // Destroys the scene's objects (at the end of the frame when one runs).
  void UnloadScene(World& world, std::string_view name);
  bool SetActiveScene(std::string_view name);

  bool IsLoaded(std::string_view name) const;
  std::size_t sceneCount() const { return scenes_.size(); }
  // Empty when nothing is loaded.
  const std::string& activeScene() const { return active_; }
  std::vector<std::string> LoadedScenes() const;
  // The most recently loaded scene, or empty.
  std::string LastLoadedScene() const;
  GameObject* Root(std::string_view name) const;

  // Takes a top-level object (or moves one up to the top) out of every scene, so it survives
  // every later load and unload.
  void DontDestroyOnLoad(GameObject& object);
  bool IsPersistent(const GameObject& object) const;

  // The error logged for a name no builder is registered for.
  static std::string UnknownScene(std::string_view name);

 private:
  struct Loaded {
    std::string name;
    GameObject* root;
  };

  std::vector<Loaded> scenes_;
  std::string active_;
  std::set<std::uint64_t> persistent_;
};

}  // namespace jelly
