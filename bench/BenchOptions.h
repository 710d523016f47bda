#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CommandLineHelp.h"

namespace jelly {

// A benchmark's command line. The full run (no arguments) measures and checks the speed goals
// besides what it checks of the results; --quick runs a smaller share and checks only the
// results, so the test suite can run every benchmark and see a broken one. --help and
// --version as every executable of the game.
class BenchOptions {
 public:
  // The options, or nullopt once the program has printed its help, its version or what was
  // wrong with its arguments; `exitCode` then says how to end (0, or 2 for a bad argument).
  // `switches` are the benchmark's own, told in its help after --quick.
  static std::optional<BenchOptions> Parse(
      int argc, char** argv, std::string_view program, std::string_view about, int& exitCode,
      const std::vector<CommandLineHelp::Option>& switches = {});

  bool quick = false;
  // The benchmark's own switches that were given.
  std::set<std::string, std::less<>> given;
};

}  // namespace jelly
