// Any text as a level's challenge file: one that reads writes a text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "challenges/LevelChallenges.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jelly::Log log;
  log.SetEcho(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto challenges = jelly::LevelChallenges::Parse(text, log);
  if (!challenges) {
    return 0;
  }
  const auto again = jelly::LevelChallenges::Parse(challenges->ToJson(), log);
  if (!again || *again != *challenges) {
    std::abort();
  }
  return 0;
}
