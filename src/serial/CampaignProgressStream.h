#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "serial/CampaignProgressData.h"
#include "serial/Decoded.h"

namespace jelly {

// The campaign file: the object graph of one CampaignProgress, laid out as the .NET formatter
// lays it out (generic lists with _items, _size and _version, World records, arrays of three
// booleans).
class CampaignProgressStream {
 public:
  static std::vector<std::uint8_t> Serialize(const CampaignProgressData& progress);
  // Reads any stream holding that graph, whatever its ids and record order. Rejects streams
  // whose root is another class, whose members are missing or of the wrong kind, whose star
  // arrays do not hold three booleans, or that reach one object twice.
  static Decoded<CampaignProgressData> Deserialize(std::span<const std::uint8_t> bytes);
};

}  // namespace jelly
