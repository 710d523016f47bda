#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jelly {

class GameObject;
class Log;

// Object templates by resource path ("Prefabs/Editor/Ground_Forest"). A builder receives the
// root object, already named, placed and parented, and adds its children and components.
class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;

  // Faults are written to `log` (its world's), or to stderr when there is none.
  explicit Templates(Log* log = nullptr) : log_(log) {}

  void Register(std::string path, Builder builder);
  bool Has(std::string_view path) const;
  const Builder* Find(std::string_view path) const;
  // The builder a template that extends `path` builds on. None yet means the sets were
  // registered out of order (or one is missing): that is logged as an error, not passed over.
  const Builder* Base(std::string_view path) const;
  std::vector<std::string> Paths() const;
  // Builders this set does not have are looked up in `shared`, which must outlive it: many
  // worlds use one set of templates without copying it (nor the counts of what it holds).
  void Share(const Templates& shared) { shared_ = &shared; }

  // `look` kept for as long as the templates and handed out without a use count, so building
  // and dropping objects never writes to it: a search world freezes its templates in memory
  // that its images leave out, where a count would drift from the objects that hold the look.
  template <class T>
  std::shared_ptr<const T> Keep(T look) {
    auto owner = std::make_shared<const T>(std::move(look));
    const T* shared = owner.get();
    kept_.push_back(std::move(owner));
    return std::shared_ptr<const T>(std::shared_ptr<const T>(), shared);
  }

 private:
  std::map<std::string, Builder, std::less<>> builders_;
  std::vector<std::shared_ptr<const void>> kept_;
  const Templates* shared_ = nullptr;
  Log* log_ = nullptr;
};

}  // namespace jelly
