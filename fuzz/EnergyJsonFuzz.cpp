// Any text: an energy record that reads back writes a text that reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "energy/Energy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const jelly::JsonDateTime now(134424936000000000);
  const auto energy = jelly::Energy::FromJson(text, now);
  if (!energy) {
    return 0;
  }
  const auto again = jelly::Energy::FromJson(energy->ToJson(), now);
  if (!again || again->ToJson() != energy->ToJson()) {
    std::abort();
  }
  return 0;
}
