// Any bytes as a string table: the reader never crashes, an unusable table is left empty, and
// every key a loaded table holds reads back its text without a complaint.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "localisation/LanguageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  // The first byte picks the language asked for, the rest is the document.
  constexpr std::array<std::string_view, 3> kLanguages{"English", "Catala", "Espanol"};
  const std::string_view language = kLanguages[data[0] % kLanguages.size()];
  const std::string_view document(reinterpret_cast<const char*>(data) + 1, size - 1);

  jelly::Log log;
  log.SetEcho(false);
  log.StartCapture();
  jelly::LanguageReader reader(log);
  const auto result = reader.Parse(document, language);
  if (result != jelly::LanguageReader::Result::Loaded &&
      (!reader.XML_Strings.empty() || reader.update)) {
    std::abort();
  }
  log.ClearCaptured();
  for (const auto& [key, text] : reader.XML_Strings) {
    if (reader.getString(key) != text || !log.Captured().empty()) {
      std::abort();
    }
  }
  return 0;
}
