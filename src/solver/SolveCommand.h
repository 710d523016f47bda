#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "solver/LevelSolver.h"

namespace jelly {

// build/jellyslide-solve LEVEL.lvl [--challenges LEVEL.json] [--max-depth N] [--threads N]
//                        [--max-states N] [--json]
// Exit codes: 0 solved and proved by replay, 1 no win within the limits (or a replay that does
// not prove it), 2 bad input.
class SolveCommand {
 public:
  struct Options {
    std::filesystem::path level;
    std::optional<std::filesystem::path> challenges;
    SolverOptions solver;
    bool json = false;
  };

  // The options, or nullopt with `error` saying what is wrong.
  static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
  static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace jelly
