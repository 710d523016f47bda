// Solves the sample levels under data/levels/solver with the level solver, each on 1 thread and
// on several (a quick run: on 1 only), and prints per level the optimum, the stages met, the
// actions played and the stages per second per thread, then the total time. Every solution is
// proved by replay.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchOptions.h"
#include "play/PlayableLevel.h"
#include "solver/LevelSolver.h"
#include "solver/SolutionProof.h"

namespace {

using namespace jelly;

struct Sample {
  const char* name;
  int maxDepth;
};

// Small to hard; the unsolvable one searches its whole stage space. The spike cycle's phase
// multiplies the stages of its level, so it searches less deep.
constexpr Sample kLevels[] = {
    {"straight", 12},    {"corner", 12},        {"maze", 12},          {"maze-six", 12},
    {"maze-hard", 12},   {"unsolvable", 12},    {"ice", 12},           {"ice-hard", 12},
    {"elevator", 12},    {"arrow", 12},         {"laser", 12},         {"stone-door", 12},
    {"desert-door", 12}, {"sand", 12},          {"stalactite", 12},    {"snow", 12},
    {"coop", 12},        {"teleport-turn", 12}, {"teleport-hard", 12}, {"spikes-wait", 8},
    {"arrow-ice", 24},   {"elevator-ice", 24},  {"long", 40}};

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<BenchOptions> options = BenchOptions::Parse(
      argc, argv, "solver",
      "Solves the sample levels of data/levels/solver on 1 thread and on several (on 1 only in a "
      "quick run), prints what each search cost, and checks that every solution found wins when "
      "replayed.",
      exitCode);
  if (!options) {
    return exitCode;
  }
  const int many =
      static_cast<int>(std::max(2u, std::min(8u, std::thread::hardware_concurrency())));
  std::vector<int> threadCounts{1};
  if (!options->quick) {
    threadCounts.push_back(many);
  }
  std::printf("%-14s %7s %5s %7s %9s %9s %12s %9s\n", "level", "threads", "moves", "states",
              "actions", "seconds", "states/s/thr", "proved");
  const auto start = std::chrono::steady_clock::now();
  bool allProved = true;
  for (const auto& [name, maxDepth] : kLevels) {
    std::string error;
    const std::optional<std::string> text = PlayableLevel::ReadFile(
        std::string(JELLY_DATA_DIR) + "/levels/solver/" + name + ".lvl", error);
    if (!text) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    for (const int threads : threadCounts) {
      SolverOptions options;
      options.threads = threads;
      options.maxDepth = maxDepth;
      const SolverResult result = LevelSolver(*text, options).Solve();
      const bool proved = !result.solved || SolutionProof::Proves(SolutionProof::Play(
                                                *text, std::nullopt, result.solutions.front()));
      allProved = allProved && proved;
      std::printf("%-14s %7d %5s %7zu %9zu %9.3f %12.1f %9s\n", name, threads,
                  result.solved ? std::to_string(result.moves).c_str() : "-", result.states,
                  result.actions, result.seconds,
                  static_cast<double>(result.states) / result.seconds / threads,
                  result.solved ? (proved ? "yes" : "NO") : "unsolved");
    }
  }
  const double total =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("total %.3f s\n", total);
  return allProved ? 0 : 1;
}
