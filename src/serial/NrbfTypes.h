#pragma once

#include <cstdint>
#include <string>

namespace jelly {

// The record kinds of the .NET binary formatter stream (the byte that opens each record).
enum class NrbfRecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

// How a member or array element is typed.
enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class NrbfArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// The type of one member (or of an array's elements) as the typed class records describe it.
struct NrbfMemberType {
  NrbfBinaryType kind = NrbfBinaryType::Object;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;  // Primitive and PrimitiveArray only
  std::string className;                                   // SystemClass and Class only
  std::string library;                                     // Class only: the library's name

  static NrbfMemberType Of(NrbfPrimitiveType primitive) {
    return {NrbfBinaryType::Primitive, primitive, {}, {}};
  }
  static NrbfMemberType ArrayOf(NrbfPrimitiveType primitive) {
    return {NrbfBinaryType::PrimitiveArray, primitive, {}, {}};
  }
  static NrbfMemberType SystemClass(std::string name) {
    return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Int32, std::move(name), {}};
  }
  static NrbfMemberType Class(std::string name, std::string library) {
    return {NrbfBinaryType::Class, NrbfPrimitiveType::Int32, std::move(name), std::move(library)};
  }
  static NrbfMemberType OfKind(NrbfBinaryType kind) {
    return {kind, NrbfPrimitiveType::Int32, {}, {}};
  }

  bool operator==(const NrbfMemberType&) const = default;
};

}  // namespace jelly
