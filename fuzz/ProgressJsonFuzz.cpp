// Any text: a per-world progress or star record that reads back writes a text that reads back
// to the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "progress/LevelStarsInfoCollection.h"
#include "progress/World.h"

namespace {

template <class Record>
void RoundTrip(std::string_view text) {
  const auto record = Record::FromJson(text);
  if (!record) {
    return;
  }
  const auto again = Record::FromJson(record->ToJson());
  if (!again || again->ToJson() != record->ToJson()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip<jelly::progress::World>(text);
  RoundTrip<jelly::progress::LevelStarsInfoCollection>(text);
  return 0;
}
