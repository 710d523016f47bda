#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace jelly {

class GameObject;
class World;

// Scene builders by scene name ("Base", "Menu", "icelevels_3"), like the object templates: a
// builder receives the scene's root object, already named, and fills the scene under it. The
// world's registry lives in its context; the game fills it once at start.
class SceneRegistry {
 public:
  using Builder = std::function<void(GameObject& root)>;

  static SceneRegistry& Of(World& world);

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;
  const Builder* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace jelly
