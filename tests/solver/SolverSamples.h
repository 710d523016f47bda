#pragma once

#include <string>

namespace jelly::test {

// The solver's sample levels under data/levels/solver/, by name ("maze" for maze.lvl).
struct SolverSamples {
  static std::string Path(const std::string& name);
  // The level's text; empty, with a test failure, when it cannot be read.
  static std::string Text(const std::string& name);
};

}  // namespace jelly::test
