// Solves every campaign level under data/campaign with the level solver on 2 threads, as CI's
// smallest machine has, and prints per level the optimum, the stages met and the time, then the
// whole campaign's time against the goal of a minute for all 144 levels. Exits non-zero when a
// level is not solved and proved by replay, or when the whole campaign takes longer. A quick run
// solves the first level of each world and leaves the time goal to the full run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchOptions.h"
#include "play/HeadlessRun.h"
#include "play/PlayableLevel.h"
#include "solver/LevelSolver.h"
#include "solver/SolutionProof.h"

namespace {

using namespace jelly;

constexpr double kGoalSeconds = 60.0;
constexpr std::size_t kStateCap = 50000;

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<BenchOptions> options = BenchOptions::Parse(
      argc, argv, "campaign",
      "Solves every campaign level on 2 threads, proves each solution by replay, and checks the "
      "whole campaign against its goal of a minute (a quick run: the first level of each world, "
      "no time goal).",
      exitCode);
  if (!options) {
    return exitCode;
  }
  const std::filesystem::path root = std::filesystem::path(JELLY_DATA_DIR) / "campaign";
  std::vector<std::filesystem::path> levels;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() == ".lvl" && (!options->quick || entry.path().stem() == "01")) {
      levels.push_back(entry.path());
    }
  }
  std::sort(levels.begin(), levels.end());
  std::printf("%-14s %5s %7s %9s %7s\n", "level", "moves", "states", "seconds", "proved");
  int failures = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const std::filesystem::path& level : levels) {
    std::string error;
    const std::optional<std::string> text = PlayableLevel::ReadFile(level, error);
    std::optional<LevelChallenges> stage =
        HeadlessRun::LoadChallenges(std::filesystem::path(level).replace_extension(".json"), error);
    SolverOptions solver;
    solver.threads = 2;
    solver.maxStates = kStateCap;
    solver.stage = stage;
    const SolverResult result = text ? LevelSolver(*text, solver).Solve() : SolverResult{};
    const bool proved = result.solved && SolutionProof::Proves(SolutionProof::Play(
                                             *text, stage, result.solutions.front()));
    failures += proved ? 0 : 1;
    const std::string name = level.parent_path().filename().string() + "/" + level.stem().string();
    std::printf("%-14s %5d %7zu %9.3f %7s\n", name.c_str(), result.moves, result.states,
                result.seconds, proved ? "yes" : "NO");
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu levels in %.2f s (goal: 144 in %.0f s on 2 threads)\n", levels.size(), seconds,
              kGoalSeconds);
  if (options->quick) {
    std::printf("goal: not judged in a quick run\n");
  }
  return failures == 0 && (options->quick || seconds <= kGoalSeconds) ? 0 : 1;
}
