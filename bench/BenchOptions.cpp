#include "BenchOptions.h"

#include <iostream>
#include <string>
#include <vector>

#include "engine/CommandLineHelp.h"

namespace jelly {

std::optional<BenchOptions> BenchOptions::Parse(int argc, char** argv, std::string_view program,
                                                std::string_view about, int& exitCode) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  exitCode = 0;
  const auto help = [program, about] {
    const std::string usage = "usage: " + std::string(program) + " [--quick]";
    const CommandLineHelp::Option options[] = {
        {"--quick", "",
         "A short run that checks the results only, not the speed goals (the test suite runs "
         "this)."},
    };
    return CommandLineHelp::Text(usage, about, options);
  };
  if (CommandLineHelp::Answer(args, program, help, std::cout)) {
    return std::nullopt;
  }
  BenchOptions options;
  for (const std::string& arg : args) {
    if (arg != "--quick") {
      std::cerr << program << ": unknown argument \"" << arg << "\" (see --help)\n";
      exitCode = 2;
      return std::nullopt;
    }
    options.quick = true;
  }
  return options;
}

}  // namespace jelly
