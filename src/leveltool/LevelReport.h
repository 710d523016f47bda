#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "challenges/LevelChallenges.h"
#include "solver/LevelSolver.h"

namespace jelly {

// What the level tool says of one level, all of it found by the real solver playing the real
// game: the optimum, how much the search met, its dead ends, which mechanics the optimal play
// needs, and whether each challenge can be met. It decides nothing: the level maker reads it.
struct LevelReport {
  // Most stages a search may meet, for the level and for each question asked of it.
  static constexpr std::size_t kStateCap = 50000;

  struct Mechanic {
    std::string name;
    bool used = false;
    std::string why;  // what the search found, in a few words
  };
  struct Challenge {
    std::string type;
    int value = 0;
    bool met = false;
    bool exact = false;  // a search told exactly (else: judged on the optimal solutions kept)
  };

  std::string error;  // the level or its stage data is refused
  bool solved = false;
  bool proved = false;  // every optimal solution kept wins when replayed
  bool capHit = false;  // the search stopped at the cap before meeting every stage
  int optimum = 0;
  std::size_t states = 0;
  std::size_t deadEnds = 0;
  std::vector<std::string> solution;
  std::vector<Mechanic> mechanics;
  std::vector<Challenge> challenges;
  bool gemReachable = false;  // some win takes the gem (only asked when there is one)
  double seconds = 0.0;

  // The mechanics a README line may name, in the order the worlds teach them.
  static const std::vector<std::string_view>& MechanicNames();

  // The level in `level` judged with the stage data in `stage` (when given), and asked about
  // each of `mechanics` (names of MechanicNames()), each search on `threads` threads.
  static LevelReport Make(const std::filesystem::path& level,
                          const std::optional<std::filesystem::path>& stage,
                          const std::vector<std::string>& mechanics,
                          int threads = DefaultSolverThreads());

  nlohmann::ordered_json ToJson() const;
};

}  // namespace jelly
