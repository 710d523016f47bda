/*
 * Maps scene names to builders in one table per world, which the scene loader queries through
 * Find.
 */
#include "flow/SceneRegistry.h"

#include "engine/World.h"

namespace jelly {

SceneRegistry& SceneRegistry::Of(World& world) {
  return world.context().Get<SceneRegistry>();
}

void SceneRegistry::Register(std::string name, Builder builder) {
  // Registering a name again replaces its builder.
  builders_[std::move(name)] = std::move(builder);
}

bool SceneRegistry::Has(std::string_view name) const {
  return Find(name) != nullptr;
}

const SceneRegistry::Builder* SceneRegistry::Find(std::string_view name) const {
  // The map's transparent std::less<> allows the search by string_view without building a string.
  const auto it = builders_.find(name);
  return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() const {
  std::vector<std::string> out;
  out.reserve(builders_.size());
  for (const auto& entry : builders_) {
    out.push_back(entry.first);
  }
  return out;
}

}  // namespace jelly
