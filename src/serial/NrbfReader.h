#pragma once

#include <cstdint>
#include <span>

#include "serial/Decoded.h"
#include "serial/NrbfDocument.h"

namespace jelly {

// Parses any well-formed .NET binary formatter stream of plain objects (classes, arrays,
// strings, primitives; no remoting calls) into a document. Object ids may be any the format
// allows, in any order; references may point forward. A truncated or malformed stream gives an
// error, never a partial document. Lengths and counts are checked against the bytes left before
// anything is allocated for them, and the objects and arrays in a document together never hold
// more slots than the stream has bytes.
class NrbfReader {
 public:
  static Decoded<NrbfDocument> Parse(std::span<const std::uint8_t> bytes);
};

}  // namespace jelly
