/*
 * Builds the stream by appending bytes to out_: a record is one type byte followed by its fields,
 * with integers low byte first. A caller takes an id from NewId, passes the root's id to Header,
 * writes the objects, then calls MessageEnd and Take, which moves the buffer out. Class and
 * BinaryArray share the tables libraries_ and classes_, which turn a repeated description into a
 * short id.
 */
#include "serial/NrbfWriter.h"

namespace jelly {

void NrbfWriter::Header(std::int32_t rootId) {
  Record(NrbfRecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // header id: no header objects
  Int32(1);   // major version
  Int32(0);   // minor version
}

void NrbfWriter::Class(std::int32_t id, const NrbfClassInfo& info) {
  // The library is part of the key, so equal names from two libraries stay separate classes.
  auto key = std::make_pair(info.library, info.name);
  // A repeat carries its own id and the id of the object that first brought the layout: if object
  // 1 did, object 5 writes 5, then 1. The member lists are not compared.
  if (auto known = classes_.find(key); known != classes_.end()) {
    Record(NrbfRecordType::ClassWithId);
    Int32(id);
    Int32(known->second);
    return;
  }
  classes_.emplace(std::move(key), id);
  // LibraryId emits a whole record for a new name, so this must finish before the class record's
  // type byte; later it would land in the middle of that record.
  for (const NrbfMemberType& type : info.memberTypes) {
    if (type.kind == NrbfBinaryType::Class) {
      LibraryId(type.library);
    }
  }
  std::optional<std::int32_t> libraryId;
  if (info.library) {
    libraryId = LibraryId(*info.library);
  }
  Record(libraryId ? NrbfRecordType::ClassWithMembersAndTypes
                   : NrbfRecordType::SystemClassWithMembersAndTypes);
  Int32(id);
  LengthPrefixedString(info.name);
  Int32(static_cast<std::int32_t>(info.memberNames.size()));
  for (const std::string& name : info.memberNames) {
    LengthPrefixedString(name);
  }
  for (const NrbfMemberType& type : info.memberTypes) {
    Byte(static_cast<std::uint8_t>(type.kind));
  }
  // The kind bytes of all members come first, then their extra details in the same member order,
  // so the two loops cannot be merged.
  for (const NrbfMemberType& type : info.memberTypes) {
    TypeInfo(type);
  }
  if (libraryId) {
    Int32(*libraryId);
  }
}

void NrbfWriter::String(std::int32_t id, std::string_view utf8) {
  Record(NrbfRecordType::BinaryObjectString);
  Int32(id);
  LengthPrefixedString(utf8);
}

void NrbfWriter::BinaryArray(std::int32_t id, std::int32_t length,
                             const NrbfMemberType& elementType) {
  // Same order as in Class: a new library gets its record before the array record opens.
  if (elementType.kind == NrbfBinaryType::Class) {
    LibraryId(elementType.library);
  }
  Record(NrbfRecordType::BinaryArray);
  Int32(id);
  // An array of arrays is "jagged", as the .NET formatter marks it.
  bool jagged = elementType.kind == NrbfBinaryType::PrimitiveArray ||
                elementType.kind == NrbfBinaryType::ObjectArray ||
                elementType.kind == NrbfBinaryType::StringArray;
  Byte(static_cast<std::uint8_t>(jagged ? NrbfArrayType::Jagged : NrbfArrayType::Single));
  Int32(1);  // rank
  Int32(length);
  Byte(static_cast<std::uint8_t>(elementType.kind));
  TypeInfo(elementType);
}

void NrbfWriter::ArraySinglePrimitive(std::int32_t id, NrbfPrimitiveType type,
                                      std::int32_t length) {
  Record(NrbfRecordType::ArraySinglePrimitive);
  Int32(id);
  Int32(length);
  Byte(static_cast<std::uint8_t>(type));
}

void NrbfWriter::Reference(std::int32_t id) {
  Record(NrbfRecordType::MemberReference);
  Int32(id);
}

// One null takes 1 byte, 2 to 255 take 2 bytes, and 256 or more take 5. Zero or a negative count
// writes nothing.
void NrbfWriter::Nulls(std::int32_t count) {
  if (count <= 0) {
    return;
  }
  if (count == 1) {
    Record(NrbfRecordType::ObjectNull);
  } else if (count < 256) {
    Record(NrbfRecordType::ObjectNullMultiple256);
    Byte(static_cast<std::uint8_t>(count));
  } else {
    Record(NrbfRecordType::ObjectNullMultiple);
    Int32(count);
  }
}

void NrbfWriter::Int32(std::int32_t value) {
  // Shifting the unsigned form gives plain two's complement bytes: 258 becomes 02 01 00 00 and -1
  // becomes FF FF FF FF.
  auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) {
    Byte(static_cast<std::uint8_t>(bits >> shift));
  }
}

// Returns the id of a library, writing its record on first use. With a new name it may be called
// only between records.
std::int32_t NrbfWriter::LibraryId(const std::string& name) {
  if (auto known = libraries_.find(name); known != libraries_.end()) {
    return known->second;
  }
  std::int32_t id = NewId();
  libraries_.emplace(name, id);
  Record(NrbfRecordType::BinaryLibrary);
  Int32(id);
  LengthPrefixedString(name);
  return id;
}

void NrbfWriter::LengthPrefixedString(std::string_view text) {
  // The length in bytes, seven bits at a time, low bits first; the high bit says more follow.
  auto length = static_cast<std::uint32_t>(text.size());
  // 300 gives AC (its low seven bits plus the high bit), then 02. An empty text is the single byte
  // 00.
  while (length >= 0x80) {
    Byte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<std::uint8_t>(length));
  out_.insert(out_.end(), text.begin(), text.end());
}

// Writes what a reader needs beyond the kind byte; Class and BinaryArray must have written that
// byte already.
void NrbfWriter::TypeInfo(const NrbfMemberType& type) {
  switch (type.kind) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray:
      Byte(static_cast<std::uint8_t>(type.primitive));
      break;
    case NrbfBinaryType::SystemClass:
      LengthPrefixedString(type.className);
      break;
    case NrbfBinaryType::Class:
      LengthPrefixedString(type.className);
      Int32(LibraryId(type.library));  // known: its record went out before this one
      break;
    default:  // strings, objects and their arrays carry nothing more
      break;
  }
}

}  // namespace jelly
