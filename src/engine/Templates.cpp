/*
 * Maps resource paths to builders, falling back from this set to the shared one, which may have a
 * fallback of its own. Has and Base both go through Find, so a builder registered here hides a
 * shared one of the same path.
 */
#include "engine/Templates.h"

#include <algorithm>

#include "engine/Log.h"

namespace jelly {

// Registering a path again replaces its builder.
void Templates::Register(std::string path, Builder builder) {
  builders_[std::move(path)] = std::move(builder);
}

bool Templates::Has(std::string_view path) const {
  return Find(path) != nullptr;
}

const Templates::Builder* Templates::Find(std::string_view path) const {
  auto it = builders_.find(path);
  if (it != builders_.end()) {
    return &it->second;
  }
  return shared_ != nullptr ? shared_->Find(path) : nullptr;
}

const Templates::Builder* Templates::Base(std::string_view path) const {
  const Builder* found = Find(path);
  if (found == nullptr) {
    const std::string text =
        "No template \"" + std::string(path) +
        "\" to build on: the set that makes it is registered later or not at all";
    if (log_ != nullptr) {
      log_->Error(text);
    } else {
      Log().Error(text);
    }
  }
  return found;
}

std::vector<std::string> Templates::Paths() const {
  std::vector<std::string> out = shared_ != nullptr ? shared_->Paths() : std::vector<std::string>();
  for (const auto& [path, builder] : builders_) {
    // A path the shared set also knows is already in the list; skipping it keeps entries unique.
    if (shared_ == nullptr || !shared_->Has(path)) {
      out.push_back(path);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace jelly
