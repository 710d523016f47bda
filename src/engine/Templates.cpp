#include "engine/Templates.h"

namespace jelly {

void Templates::Register(std::string path, Builder builder) {
  builders_[std::move(path)] = std::move(builder);
}

bool Templates::Has(std::string_view path) const {
  return Find(path) != nullptr;
}

const Templates::Builder* Templates::Find(std::string_view path) const {
  auto it = builders_.find(path);
  return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::Paths() const {
  std::vector<std::string> out;
  out.reserve(builders_.size());
  for (const auto& [path, builder] : builders_) {
    out.push_back(path);
  }
  return out;
}

}  // namespace jelly
