#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "serial/NrbfObject.h"

namespace jelly {

// A whole parsed stream: every object by its id, and the root the header names. All references
// in it are known to resolve.
struct NrbfDocument {
  std::int32_t rootId = 0;
  std::map<std::int32_t, std::string> libraries;
  std::map<std::int32_t, NrbfObject> objects;

  template <typename T>
  const T* Get(std::int32_t id) const {
    auto found = objects.find(id);
    return found == objects.end() ? nullptr : std::get_if<T>(&found->second);
  }
  // The object a value refers to when it is of kind T; null for other values.
  template <typename T>
  const T* Get(const NrbfValue& value) const {
    auto id = value.ReferenceId();
    return id ? Get<T>(*id) : nullptr;
  }
  const NrbfClass* Root() const { return Get<NrbfClass>(rootId); }
};

}  // namespace jelly
