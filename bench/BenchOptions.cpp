/*
 * Turns the arguments into a BenchOptions in two passes: help and version requests are answered
 * first, then each argument must match a caller's switch or --quick, and the first that doesn't
 * ends the parse.
 */
#include "BenchOptions.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/CommandLineHelp.h"

namespace jelly {

std::optional<BenchOptions> BenchOptions::Parse(
    int argc, char** argv, std::string_view program, std::string_view about, int& exitCode,
    const std::vector<CommandLineHelp::Option>& switches) {
  // Skips the program's own name, so argc must be at least 1.
  const std::vector<std::string> args(argv + 1, argv + argc);
  exitCode = 0;
  const auto help = [program, about, &switches] {
    std::string usage = "usage: " + std::string(program) + " [--quick]";
    std::vector<CommandLineHelp::Option> options{
        {"--quick", "",
         "A short run that checks the results only, not the speed goals (the test suite runs "
         "this)."},
    };
    for (const CommandLineHelp::Option& option : switches) {
      usage += " [" + std::string(option.name) + "]";
      options.push_back(option);
    }
    return CommandLineHelp::Text(usage, about, options);
  };
  // Has to come before the loop, which would reject --help as unknown.
  if (CommandLineHelp::Answer(args, program, help, std::cout)) {
    return std::nullopt;
  }
  BenchOptions options;
  for (const std::string& arg : args) {
    // The caller's switches are matched first, so one named --quick would land in `given` and
    // leave `quick` false.
    if (std::any_of(switches.begin(), switches.end(),
                    [&](const CommandLineHelp::Option& option) { return option.name == arg; })) {
      options.given.insert(arg);
      continue;
    }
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
