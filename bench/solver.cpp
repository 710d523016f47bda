// Solves the sample levels under data/levels/solver with the level solver on 1, 2 and 4 threads
// (a quick run: on 1 only), and prints per level the optimum, the stages met, the actions played
// and the stages per second per thread, then the total time. Every solution is proved by replay,
// and every thread count must find the same answers. A full run also times each search a few
// times and checks that the threads pay: 2 at least 1.7 times and 4 at least 3 times as fast as
// 1, over all the samples and on the long one alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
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
      "Solves the sample levels of data/levels/solver on 1, 2 and 4 threads (on 1 only in a quick "
      "run), prints what each search cost, checks that every solution found wins when replayed "
      "and that every thread count finds the same answers, and in a full run that 2 threads are "
      "1.7 and 4 threads 3 times as fast as one.",
      exitCode);
  if (!options) {
    return exitCode;
  }
  // Thread counts and the speed-up each must reach over one thread.
  const std::vector<std::pair<int, double>> scaling =
      options->quick ? std::vector<std::pair<int, double>>{{1, 1.0}}
                     : std::vector<std::pair<int, double>>{{1, 1.0}, {2, 1.7}, {4, 3.0}};
  // Timings vary on a busy machine: a full run keeps the median of a few.
  const int repeats = options->quick ? 1 : 5;
  std::printf("%-14s %7s %5s %7s %9s %9s %12s %9s\n", "level", "threads", "moves", "states",
              "actions", "seconds", "states/s/thr", "proved");
  const auto start = std::chrono::steady_clock::now();
  bool allProved = true;
  bool allSame = true;
  std::map<int, double> samplesSeconds;
  std::map<int, double> longSeconds;
  // The longest thread's actions: the speed-up the sharing allows where the cores are free.
  std::map<int, std::size_t> samplesSpan;
  std::map<int, std::size_t> longSpan;
  for (const auto& [name, maxDepth] : kLevels) {
    std::string error;
    const std::optional<std::string> text = PlayableLevel::ReadFile(
        std::string(JELLY_DATA_DIR) + "/levels/solver/" + name + ".lvl", error);
    if (!text) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    std::optional<SolverResult> alone;
    for (const auto& [threads, goal] : scaling) {
      SolverOptions options;
      options.threads = threads;
      options.maxDepth = maxDepth;
      std::vector<double> times;
      SolverResult result;
      for (int run = 0; run < repeats; ++run) {
        result = LevelSolver(*text, options).Solve();
        times.push_back(result.seconds);
      }
      std::nth_element(times.begin(), times.begin() + repeats / 2, times.end());
      const double seconds = times[repeats / 2];
      samplesSeconds[threads] += seconds;
      samplesSpan[threads] += result.span;
      if (std::string_view(name) == "long") {
        longSeconds[threads] = seconds;
        longSpan[threads] = result.span;
      }
      const bool proved = !result.solved || SolutionProof::Proves(SolutionProof::Play(
                                                *text, std::nullopt, result.solutions.front()));
      allProved = allProved && proved;
      // The answers do not depend on how many threads found them.
      const bool same =
          !alone || (result.solved == alone->solved && result.moves == alone->moves &&
                     result.states == alone->states && result.Exhausted() == alone->Exhausted() &&
                     result.solutions == alone->solutions);
      allSame = allSame && same;
      if (!alone) {
        alone = result;
      }
      std::printf("%-14s %7d %5s %7zu %9zu %9.3f %12.1f %9s%s\n", name, threads,
                  result.solved ? std::to_string(result.moves).c_str() : "-", result.states,
                  result.actions, seconds, static_cast<double>(result.states) / seconds / threads,
                  result.solved ? (proved ? "yes" : "NO") : "unsolved",
                  same ? "" : "  DIFFERS from 1 thread");
    }
  }
  bool allScale = true;
  for (const auto& [threads, goal] : scaling) {
    if (threads == 1) {
      continue;
    }
    const double samples = samplesSeconds[1] / samplesSeconds[threads];
    const double lone = longSeconds[1] / longSeconds[threads];
    const bool met = samples >= goal && lone >= goal;
    allScale = allScale && met;
    std::printf(
        "%d threads: %.2fx as fast over the samples, %.2fx on long (goal %.1fx)%s; the "
        "longest thread plays %.2fx and %.2fx fewer actions than one\n",
        threads, samples, lone, goal, met ? "" : "  MISSED",
        static_cast<double>(samplesSpan[1]) / static_cast<double>(samplesSpan[threads]),
        static_cast<double>(longSpan[1]) / static_cast<double>(longSpan[threads]));
  }
  const double total =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("total %.3f s\n", total);
  return allProved && allSame && allScale ? 0 : 1;
}
