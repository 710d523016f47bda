#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Templates.h"

namespace jelly {

class SolverRun;

struct SolverOptions {
  // Most actions of any kind on one path (swipes, turns, taps, waits).
  int maxDepth = 30;
  int threads = 1;
  // Most distinct stages kept before the search gives up.
  std::size_t maxStates = 200000;
  // Most solutions with the fewest moves kept, for judging the challenges.
  std::size_t maxSolutions = 32;
};

struct SolverResult {
  bool solved = false;
  int moves = 0;  // the level's movementsCount at the win
  // Solutions with the fewest moves, the first found first (fewest actions among them). The
  // table keeps one path per stage, so these are some of the optimal solutions, not all.
  std::vector<std::vector<std::string>> solutions;
  std::size_t states = 0;   // distinct stages met
  std::size_t actions = 0;  // actions played, replays included
  bool stateLimitHit = false;
  // A stage was left unexpanded for the depth limit: no win found is then no proof of none.
  bool depthLimitHit = false;
  double seconds = 0.0;
};

// Finds the fewest counted moves to a level's win by a best-first search over the stages the
// real game reaches, cheapest move count first, with a table of the stages already met. Every
// stage is reached by playing its path from a freshly built level, or by going on from a world
// kept where that play left it, so the search never leans on a model of the rules. Each batch of
// stages is expanded on several threads (one world each) and merged in a fixed order, so the result
// does not depend on the thread count.
class LevelSolver {
 public:
  LevelSolver(std::string levelText, SolverOptions options);

  SolverResult Solve();

  // Builds the level into `run` and plays `path` on it; false when the text does not build.
  bool Replay(const std::vector<std::string>& path, SolverRun& run) const;

 private:
  struct Node {
    std::vector<std::string> path;
    std::string key;
    int cost = 0;
    std::vector<std::string> choices;  // the actions the stage offers
    // The world that reached the stage, standing there, when it was kept: the first choice
    // goes on from it instead of replaying the path on a fresh level.
    std::unique_ptr<SolverRun> live;
  };
  struct Child {
    std::string key;
    int cost = 0;
    bool won = false;
    std::vector<std::string> choices;
    std::unique_ptr<SolverRun> live;
  };

  // The stage after `node`'s path and then its choice `choice`: played on `node`'s live world
  // for its first choice when it has one, else on a fresh level. The world is handed on in
  // the child when `keep` and the stage is not in `seen` as cheaply already.
  // The cheapest move count each stage was reached with.
  using Seen = std::unordered_map<std::string, int>;

  Child Play(Node& node, std::size_t choice, bool keep, const Seen& seen) const;
  // Every choice of every node of `batch`, node by node, on several threads; the worlds of the
  // first `keep` children are kept.
  std::vector<Child> PlayAll(std::vector<Node>& batch, std::size_t keep, const Seen& seen,
                             std::size_t& actions) const;

  std::string text_;
  SolverOptions options_;
  // Filled once and copied into every world the search builds; only read, so the threads
  // share it.
  Templates templates_;
};

}  // namespace jelly
