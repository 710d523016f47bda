#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "serial/NrbfObject.h"
#include "serial/NrbfTypes.h"

namespace jelly {

// Writes a .NET binary formatter stream record by record. The caller writes each object's
// record and then its member values (or array elements) in order; the writer keeps the ids of
// libraries and class descriptions so that each is written once (a class name stands for one
// layout).
class NrbfWriter {
 public:
  // Ids count up from 1 in the order they are asked for; libraries draw from the same count,
  // as the .NET formatter does.
  std::int32_t NewId() { return nextId_++; }

  void Header(std::int32_t rootId);
  // The full class description the first time a class is written, ClassWithId after that.
  // Libraries the record names are written just before it when they are new.
  void Class(std::int32_t id, const NrbfClassInfo& info);
  void String(std::int32_t id, std::string_view utf8);
  // A one-dimensional BinaryArray (jagged when its elements are arrays); its elements follow as
  // records.
  void BinaryArray(std::int32_t id, std::int32_t length, const NrbfMemberType& elementType);
  // Its elements follow as raw primitives.
  void ArraySinglePrimitive(std::int32_t id, NrbfPrimitiveType type, std::int32_t length);
  void Reference(std::int32_t id);
  // `count` null slots in as few records as the format allows.
  void Nulls(std::int32_t count);
  void Boolean(bool value) { Byte(value ? 1 : 0); }
  void Int32(std::int32_t value);
  void MessageEnd() { Record(NrbfRecordType::MessageEnd); }

  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  std::int32_t LibraryId(const std::string& name);
  void Byte(std::uint8_t value) { out_.push_back(value); }
  void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void LengthPrefixedString(std::string_view text);
  void TypeInfo(const NrbfMemberType& type);

  std::vector<std::uint8_t> out_;
  std::int32_t nextId_ = 1;
  std::map<std::string, std::int32_t> libraries_;
  std::map<std::pair<std::optional<std::string>, std::string>, std::int32_t> classes_;
};

}  // namespace jelly
