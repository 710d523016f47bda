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
#include "solver/WorldArena.h"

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
  std::size_t actions = 0;  // actions played, replays included
  // The most actions one world played in each batch, summed: how long the search takes on as
  // many free cores as it has threads, in actions.
  std::size_t span = 0;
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
// search never leans on a model of the rules. Each thread has a world of its own and expands the
// stages whose images it made; only the table of stages met and the best win are shared. Each
// batch of equally cheap stages is shared among the worlds by a fixed rule that moves whole
// subtrees only to even out the work, and merged in a fixed order, so the result does not
// depend on how the threads ran.
class LevelSolver {
 public:
  LevelSolver(std::string levelText, SolverOptions options);

  SolverResult Solve();

 private:
  // What the search keeps lowest, compared in order.
  using Cost = std::pair<int, int>;
  struct Node {
    std::vector<std::string> path;
    std::string key;
    Cost cost;
    std::vector<std::string> choices;  // the actions the stage offers
    // The stage as an image of the world that reached it: it loads only into that world.
    std::shared_ptr<const WorldArena::Image> image;
    std::size_t owner = 0;
  };
  struct Child {
    std::string key;
    Cost cost;
    bool won = false;
    // The action ended in a death, and the level started over.
    bool restarted = false;
    std::vector<std::string> choices;
    std::shared_ptr<const WorldArena::Image> image;
    std::size_t owner = 0;
  };
  // The cheapest move count each stage was reached with.
  using Seen = std::unordered_map<std::string, Cost>;
  using Worlds = std::vector<std::unique_ptr<SolverWorld>>;
  // Which stage leads to which, for counting the dead ends.
  struct Graph {
    std::unordered_map<std::string, std::vector<std::string>> parents;
    std::vector<std::string> winning;  // stages one action from a win
    std::unordered_set<std::string> expanded;

    std::size_t DeadEnds(const Seen& seen) const;
  };

  // The stage after each of `node`'s choices, played on world `index`: from the node's image
  // when that world holds it, else after replaying the node's path on the fresh level. A child
  // keeps an image only when it is not in `seen` as cheaply already.
  std::vector<Child> Expand(const Node& node, Worlds& worlds, std::size_t index,
                            const Seen& seen) const;
  const LevelChallenges* Stage() const { return options_.stage ? &*options_.stage : nullptr; }
  // The cost of a stage with these counters.
  Cost CostOf(const LevelInfo& info) const;
  // Every node of `batch` expanded, on as many threads as there are worlds, adding what it
  // played to `actions` and `span` (as in SolverResult); `error` says why when a world could not
  // be built.
  std::vector<std::vector<Child>> ExpandAll(const std::vector<Node>& batch, Worlds& worlds,
                                            const Seen& seen, std::size_t& actions,
                                            std::size_t& span, std::string& error) const;

  // The search itself: Solve times it, and reports a heap that runs out.
  void Search(SolverResult& result) const;

  std::string text_;
  SolverOptions options_;
};

}  // namespace jelly
