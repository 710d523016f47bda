#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "serial/NrbfTypes.h"
#include "serial/NrbfValue.h"

namespace jelly {

// What a class record says about its class. Later instances of the class (ClassWithId records)
// share the first record's description.
struct NrbfClassInfo {
  std::string name;
  std::optional<std::string> library;  // absent for the runtime's own (system) classes
  std::vector<std::string> memberNames;
  std::vector<NrbfMemberType> memberTypes;  // empty when the record carries no member types
};

struct NrbfClass {
  std::shared_ptr<const NrbfClassInfo> info;
  std::vector<NrbfValue> values;  // one per member, in member order

  // The value of the first member with that name, or null when there is none.
  const NrbfValue* Member(std::string_view name) const {
    for (std::size_t i = 0; i < info->memberNames.size(); ++i) {
      if (info->memberNames[i] == name) {
        return &values[i];
      }
    }
    return nullptr;
  }
};

struct NrbfArray {
  NrbfArrayType shape = NrbfArrayType::Single;
  std::vector<std::int32_t> lengths;      // one per dimension
  std::vector<std::int32_t> lowerBounds;  // one per dimension; zero unless the shape has offsets
  NrbfMemberType elementType;
  std::vector<NrbfValue> elements;  // all dimensions flattened, last index fastest
};

struct NrbfString {
  std::string value;  // UTF-8 as stored
};

using NrbfObject = std::variant<NrbfClass, NrbfArray, NrbfString>;

}  // namespace jelly
