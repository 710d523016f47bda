// Any text as the settings file: its values, or damage; never a crash.
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jelly::Log log;
  log.SetEcho(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  jelly::Settings::Parse(text, "settings.json", log);
  return 0;
}
