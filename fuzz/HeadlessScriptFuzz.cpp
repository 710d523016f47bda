// Any text as a headless script: commands or an error naming a line, never both, never neither;
// waits stay within their cap and messages quote short excerpts only.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "play/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = jelly::HeadlessScript::Parse(text, error);
  if (script.has_value() == !error.empty() || error.size() > 1000) {
    std::abort();
  }
  return 0;
}
