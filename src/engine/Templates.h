#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace jelly {

class GameObject;

// Object templates by resource path ("Prefabs/Editor/Ground_Forest"). A builder receives the
// root object, already named, placed and parented, and adds its children and components.
class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;

  void Register(std::string path, Builder builder);
  bool Has(std::string_view path) const;
  const Builder* Find(std::string_view path) const;
  std::vector<std::string> Paths() const;

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace jelly
