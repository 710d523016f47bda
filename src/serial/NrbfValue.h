#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "serial/NrbfTypes.h"

namespace jelly {

// One member value or array element: null, a primitive, or a reference to an object by id.
// Objects written inline in the stream are stored by id too, so every object is reached the
// same way.
struct NrbfValue {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };

  Kind kind = Kind::Null;
  NrbfPrimitiveType type = NrbfPrimitiveType::Null;
  std::uint64_t bits = 0;  // a primitive's little-endian bits, zero-extended; a reference's id
  std::string text;        // Char (as UTF-8) and Decimal (as written) keep their text here

  static NrbfValue Null() { return {}; }
  static NrbfValue Reference(std::int32_t id) {
    return {Kind::Reference, NrbfPrimitiveType::Null, static_cast<std::uint32_t>(id), {}};
  }
  static NrbfValue Primitive(NrbfPrimitiveType type, std::uint64_t bits, std::string text = {}) {
    return {Kind::Primitive, type, bits, std::move(text)};
  }

  bool IsNull() const { return kind == Kind::Null; }
  std::optional<std::int32_t> ReferenceId() const {
    if (kind != Kind::Reference) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
  }
  std::optional<bool> AsBool() const {
    if (!Is(NrbfPrimitiveType::Boolean)) {
      return std::nullopt;
    }
    return bits != 0;
  }
  std::optional<std::int32_t> AsInt32() const {
    if (!Is(NrbfPrimitiveType::Int32)) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
  }

 private:
  bool Is(NrbfPrimitiveType wanted) const { return kind == Kind::Primitive && type == wanted; }
};

}  // namespace jelly
