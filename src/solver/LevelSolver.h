#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "challenges/LevelChallenges.h"
#include "core/LevelInfo.h"
#include "solver/SearchPool.h"

namespace jelly {

class SnowMeshCreator;
class SolverWorld;

// The threads a search uses unless told: the machine's cores, at least 1 and at most 8 (more
// worlds cost memory and their work is mostly shared out by then).
int DefaultSolverThreads();

struct SolverOptions {
  // Most actions of any kind on one path (swipes, turns, taps, waits).
  int maxDepth = 30;
  int threads = DefaultSolverThreads();
  // Most distinct stages kept before the search gives up.
  std::size_t maxStates = 200000;
  // Most bytes each thread's world may hold; 0 for what the address space allows, a share of it
  // where it is limited (ulimit -v).
  std::size_t worldMemory = 0;
  // Most solutions with the fewest moves kept, for judging the challenges.
  std::size_t maxSolutions = 32;
  // A counter the search also keeps as low as it can: after the moves (the best count along the
  // solutions with the fewest moves), or before them (the lowest count any solution reaches).
  // The counters only grow along a path, so the search stays exact.
  std::function<int(const LevelInfo&)> counter;
  bool counterFirst = false;
  // When given, a win counts only when this holds of it (a challenge met); any other end of the
  // level is a dead end.
  std::function<bool(const LevelInfo&, const SnowMeshCreator*)> accept;
  // Goes on after the cheapest win until every stage within the limits is met, to count the
  // dead ends. A stage from which only a death (the level starting over) leads on is one: a
  // restart is always at hand, and starting over is not going on.
  bool exploreAll = false;
  // The stage data the level is built with (its gem, its camera), when it has any.
  std::optional<LevelChallenges> stage;
};

struct SolverResult {
  bool solved = false;
  int moves = 0;    // the level's movementsCount at the win
  int counter = 0;  // the counter's value at that win, when one was given
  // Solutions with the fewest moves, the first found first (fewest actions among them). The
  // table keeps one path per stage, so these are some of the optimal solutions, not all.
  std::vector<std::vector<std::string>> solutions;
  std::size_t states = 0;  // distinct stages met
  // Threads the search ran on: fewer than asked where the memory limits leave no room for as
  // many worlds.
  std::size_t threads = 1;
  // Actions played, replays and stages played ahead of the search included: these and the two
  // below vary with how the threads ran, the answers above do not.
  std::size_t actions = 0;
  // Stages expanded, and the seconds the threads spent expanding them (summed): what a stage
  // costs, waiting and sharing out left aside.
  std::size_t expanded = 0;
  double busy = 0.0;
  bool stateLimitHit = false;
  // With `exploreAll`: the stages met from which no win can be reached any more. A stage left
  // unexpanded at a limit counts as one that might still win.
  std::size_t deadEnds = 0;
  // A stage was left unexpanded for the depth limit: no win found is then no proof of none.
  bool depthLimitHit = false;
  // No win within reach, with every stage searched: a proof that none exists.
  bool Exhausted() const { return !solved && !stateLimitHit && !depthLimitHit; }
  // Set when the search could not start or go on (the level does not build, a limit on memory
  // stops it), saying why.
  std::string error;
  double seconds = 0.0;
};

// Finds the fewest counted moves to a level's win by a best-first search over the stages the
// real game reaches, cheapest move count first, with a table of the stages already met. Each
// stage is kept as a memory image of the world that reached it and put back from there, so the
// search never leans on a model of the rules. The stages are expanded on a SearchPool's threads,
// each where its image lives, and their children are merged here one stage at a time in a fixed
// order, so the result does not depend on how the threads ran.
class LevelSolver {
 public:
  LevelSolver(std::string levelText, SolverOptions options);

  SolverResult Solve();

 private:
  using Cost = SearchPool::Cost;
  using Node = SearchPool::Node;
  using Child = SearchPool::Child;
  using Seen = SearchPool::Seen;
  // Which stage leads to which, for counting the dead ends.
  struct Graph {
    std::unordered_map<std::string, std::vector<std::string>> parents;
    std::vector<std::string> winning;  // stages one action from a win
    std::unordered_set<std::string> expanded;

    std::size_t DeadEnds(const Seen& seen) const;
  };

  // The stage after each of `node`'s choices, played on `world` (number `index`): from the
  // node's image when that world made it, else after replaying the node's path on the fresh
  // level. A child keeps an image only when `keeps` says it may still be queued.
  std::vector<Child> Expand(const Node& node, SolverWorld& world, std::size_t index,
                            const SearchPool::Keeps& keeps) const;
  const LevelChallenges* Stage() const { return options_.stage ? &*options_.stage : nullptr; }
  // The cost of a stage with these counters.
  Cost CostOf(const LevelInfo& info) const;

  // The search itself: Solve times it, and reports a heap that runs out.
  void Search(SolverResult& result) const;

  std::string text_;
  SolverOptions options_;
};

}  // namespace jelly
