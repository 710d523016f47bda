// Solves the sample levels under data/levels/solver and the campaign's levels with the level
// solver on 1, 2 and 4 threads (a quick run: the samples on 1 only), and prints per level the
// optimum, the stages met, the actions played, the time and what a stage cost the threads, then
// the total time. Every solution is proved by replay, and every thread count must find the same
// answers. A full run also times each sample's search a few times, the thread counts taking turns
// so that a busy machine slows them alike, and the campaign's whole check (jellyslide-levels
// check: every level's searches, its levels side by side on the threads) the same way, which must
// print the same on every thread count; and it checks that the threads pay: 2 at least 1.7 times
// and 4 at least 3 times as fast as 1, over all the samples, on the long one alone and over the
// campaign's check.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchOptions.h"
#include "leveltool/CampaignCheck.h"
#include "play/HeadlessRun.h"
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

// The campaign's levels are searched as the campaign's check searches them.
constexpr std::size_t kCampaignStates = 50000;
constexpr const char* kCampaign = "the campaign";

// One search the benchmark runs, and the figures it counts towards.
struct Case {
  std::string name;
  std::string text;
  std::optional<LevelChallenges> stage;
  SolverOptions options;
  std::vector<std::string> figures;
};

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<BenchOptions> options = BenchOptions::Parse(
      argc, argv, "solver",
      "Solves the sample levels of data/levels/solver and the campaign's levels on 1, 2 and 4 "
      "threads (the samples on 1 only in a quick run), prints what each search cost, checks that "
      "every solution found wins when replayed and that every thread count finds the same "
      "answers, and in a full run times the campaign's check on each and checks that 2 threads "
      "are 1.7 and 4 threads 3 times as fast as one over the samples, on the long one and over "
      "the campaign's check.",
      exitCode,
      {{"--no-campaign", "",
        "Leaves the campaign's levels and its check out: the samples are timed alone, their "
        "speed goals checked, in a third of the time."}});
  if (!options) {
    return exitCode;
  }
  std::vector<Case> cases;
  for (const auto& [name, maxDepth] : kLevels) {
    std::string error;
    const std::optional<std::string> text = PlayableLevel::ReadFile(
        std::string(JELLY_DATA_DIR) + "/levels/solver/" + name + ".lvl", error);
    if (!text) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    Case sample{name, *text, std::nullopt, {}, {"the samples"}};
    sample.options.maxDepth = maxDepth;
    if (sample.name == "long") {
      sample.figures.emplace_back("long");
    }
    cases.push_back(std::move(sample));
  }
  // The campaign's searches cost more than the rest together: a quick run leaves them out.
  std::vector<std::filesystem::path> campaign;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(JELLY_DATA_DIR) / "campaign")) {
    if (!options->quick && !options->given.contains("--no-campaign") &&
        entry.path().extension() == ".lvl") {
      campaign.push_back(entry.path());
    }
  }
  std::sort(campaign.begin(), campaign.end());
  for (const std::filesystem::path& level : campaign) {
    std::string error;
    const std::optional<std::string> text = PlayableLevel::ReadFile(level, error);
    std::optional<LevelChallenges> stage =
        HeadlessRun::LoadChallenges(std::filesystem::path(level).replace_extension(".json"), error);
    if (!text || !error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    // Searched once on each thread count for its answers: the campaign's figure is its check.
    Case played{level.parent_path().filename().string() + "/" + level.stem().string(),
                *text,
                stage,
                {},
                {}};
    played.options.maxStates = kCampaignStates;
    played.options.stage = std::move(stage);
    cases.push_back(std::move(played));
  }
  // Thread counts and the speed-up each must reach over one thread.
  const std::vector<std::pair<int, double>> scaling =
      options->quick ? std::vector<std::pair<int, double>>{{1, 1.0}}
                     : std::vector<std::pair<int, double>>{{1, 1.0}, {2, 1.7}, {4, 3.0}};
  // Timings vary on a busy machine: a full run keeps the median of a few, of fewer for the
  // check, which takes seconds.
  const int repeats = options->quick ? 1 : 5;
  constexpr int kCheckRepeats = 3;
  std::printf("%-14s %7s %5s %7s %9s %9s %9s %9s %9s\n", "level", "threads", "moves", "states",
              "actions", "expanded", "seconds", "us/stage", "proved");
  const auto start = std::chrono::steady_clock::now();
  bool allProved = true;
  bool allSame = true;
  // Per figure and thread count: the seconds, and the threads' busy seconds and stages expanded.
  std::map<std::string, std::map<int, double>> seconds;
  std::map<std::string, std::map<int, double>> busy;
  std::map<std::string, std::map<int, std::size_t>> expanded;
  for (const Case& search : cases) {
    std::map<int, std::vector<double>> times;
    std::map<int, SolverResult> results;
    // The thread counts take turns, so that what else the machine does slows them alike.
    const int turns = search.figures.empty() ? 1 : repeats;
    for (int run = 0; run < turns; ++run) {
      for (const auto& [threads, goal] : scaling) {
        SolverOptions solver = search.options;
        solver.threads = threads;
        results[threads] = LevelSolver(search.text, solver).Solve();
        times[threads].push_back(results[threads].seconds);
      }
    }
    const SolverResult& alone = results[1];
    for (const auto& [threads, goal] : scaling) {
      std::vector<double>& runs = times[threads];
      std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
      const double median = runs[runs.size() / 2];
      const SolverResult& result = results[threads];
      for (const std::string& figure : search.figures) {
        seconds[figure][threads] += median;
        busy[figure][threads] += result.busy;
        expanded[figure][threads] += result.expanded;
      }
      const bool proved =
          !result.solved || SolutionProof::Proves(SolutionProof::Play(
                                search.text, search.options.stage, result.solutions.front()));
      allProved = allProved && proved && result.error.empty();
      // The answers do not depend on how many threads found them.
      const bool same = result.solved == alone.solved && result.moves == alone.moves &&
                        result.states == alone.states && result.Exhausted() == alone.Exhausted() &&
                        result.solutions == alone.solutions;
      allSame = allSame && same;
      std::printf(
          "%-14s %7d %5s %7zu %9zu %9zu %9.3f %9.0f %9s%s%s\n", search.name.c_str(), threads,
          result.solved ? std::to_string(result.moves).c_str() : "-", result.states, result.actions,
          result.expanded, median,
          result.busy / static_cast<double>(std::max<std::size_t>(result.expanded, 1)) * 1e6,
          result.solved ? (proved ? "yes" : "NO") : "unsolved",
          same ? "" : "  DIFFERS from 1 thread", result.error.c_str());
    }
  }
  // The campaign's check as a level maker runs it, on each thread count in turn.
  if (!campaign.empty()) {
    std::map<int, std::vector<double>> times;
    std::map<int, std::string> printed;
    for (int run = 0; run < kCheckRepeats; ++run) {
      for (const auto& [threads, goal] : scaling) {
        CampaignCheck::Options check;
        check.folder = std::filesystem::path(JELLY_DATA_DIR) / "campaign";
        check.threads = threads;
        std::ostringstream out;
        const auto begin = std::chrono::steady_clock::now();
        const int code = CampaignCheck::Run(check, out);
        times[threads].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        allProved = allProved && code == 0;
        // What it says, each level's own time left out.
        printed[threads] = std::regex_replace(out.str(), std::regex(", [0-9.]+ s\n"), "\n");
      }
    }
    for (const auto& [threads, goal] : scaling) {
      std::vector<double>& runs = times[threads];
      std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
      seconds[kCampaign][threads] = runs[runs.size() / 2];
      const bool same = printed[threads] == printed[1];
      allSame = allSame && same;
      std::printf("check          %7d %9.3f s%s\n", threads, seconds[kCampaign][threads],
                  same ? "" : "  DIFFERS from 1 thread");
    }
  }
  bool allScale = true;
  for (const auto& [figure, byThreads] : seconds) {
    // The check's searches are not counted stage by stage.
    const bool counted = expanded[figure][1] > 0;
    const auto cost = [&](int threads) {
      return busy[figure][threads] / static_cast<double>(expanded[figure][threads]) * 1e6;
    };
    if (counted) {
      std::printf("%s: %.3f s on 1 thread, %.0f us a stage\n", figure.c_str(), byThreads.at(1),
                  cost(1));
    } else {
      std::printf("%s: %.3f s on 1 thread\n", figure.c_str(), byThreads.at(1));
    }
    for (const auto& [threads, goal] : scaling) {
      if (threads == 1) {
        continue;
      }
      const double speedUp = byThreads.at(1) / byThreads.at(threads);
      const bool met = speedUp >= goal;
      allScale = allScale && met;
      std::printf("  %d threads: %.3f s, %.2fx as fast (goal %.1fx)%s", threads,
                  byThreads.at(threads), speedUp, goal, met ? "" : "  MISSED");
      if (counted) {
        std::printf("; %.0f us a stage, %.2fx the stages one thread expands", cost(threads),
                    static_cast<double>(expanded[figure][threads]) /
                        static_cast<double>(expanded[figure][1]));
      }
      std::printf("\n");
    }
  }
  const double total =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("total %.3f s\n", total);
  return allProved && allSame && allScale ? 0 : 1;
}
