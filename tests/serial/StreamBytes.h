#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace jelly::test {

// Builds a stream by hand, field by field, so tests can state the expected bytes plainly.
class StreamBytes {
 public:
  StreamBytes& U8(std::uint8_t value) {
    data.push_back(value);
    return *this;
  }
  StreamBytes& I32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
      U8(static_cast<std::uint8_t>(bits >> shift));
    }
    return *this;
  }
  // A length-prefixed string whose length fits in one prefix byte.
  StreamBytes& Str(std::string_view text) {
    U8(static_cast<std::uint8_t>(text.size()));
    data.insert(data.end(), text.begin(), text.end());
    return *this;
  }
  // The header every stream here opens with.
  StreamBytes& Header(std::int32_t rootId) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }

  std::vector<std::uint8_t> data;
};

}  // namespace jelly::test
