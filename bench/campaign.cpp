// Solves every campaign level under data/campaign with the level solver on 2 threads, as CI's
// smallest machine has, and prints per level the optimum, the stages met and the time, then the
// whole campaign's time against the goal of a minute for all 144 levels. Exits non-zero when a
// level is not solved and proved by replay, or when the whole campaign takes longer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/PlayableLevel.h"
#include "solver/LevelSolver.h"
#include "solver/SolutionProof.h"

namespace {

using namespace jelly;

constexpr double kGoalSeconds = 60.0;
constexpr std::size_t kStateCap = 50000;

}  // namespace

int main() {
  const std::filesystem::path root = std::filesystem::path(JELLY_DATA_DIR) / "campaign";
  std::vector<std::filesystem::path> levels;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() == ".lvl") {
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
    SolverOptions options;
    options.threads = 2;
    options.maxStates = kStateCap;
    options.stage = stage;
    const SolverResult result = text ? LevelSolver(*text, options).Solve() : SolverResult{};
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
  return failures == 0 && seconds <= kGoalSeconds ? 0 : 1;
}
