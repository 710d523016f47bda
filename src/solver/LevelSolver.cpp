#include "solver/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <new>
#include <thread>

#include "solver/SolverWorld.h"

namespace jelly {

int DefaultSolverThreads() {
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

std::size_t LevelSolver::Graph::DeadEnds(const Seen& seen) const {
  // Walks back from the stages next to a win and from those never expanded.
  std::unordered_set<std::string> alive;
  std::vector<std::string> todo = winning;
  for (const auto& [key, cost] : seen) {
    if (!expanded.contains(key)) {
      todo.push_back(key);
    }
  }
  while (!todo.empty()) {
    std::string key = std::move(todo.back());
    todo.pop_back();
    if (!alive.insert(key).second) {
      continue;
    }
    if (const auto found = parents.find(key); found != parents.end()) {
      todo.insert(todo.end(), found->second.begin(), found->second.end());
    }
  }
  return static_cast<std::size_t>(std::count_if(
      seen.begin(), seen.end(), [&](const auto& entry) { return !alive.contains(entry.first); }));
}

LevelSolver::LevelSolver(std::string levelText, SolverOptions options)
    : text_(std::move(levelText)), options_(options) {}

LevelSolver::Cost LevelSolver::CostOf(const LevelInfo& info) const {
  const int count = options_.counter ? options_.counter(info) : 0;
  return options_.counterFirst ? Cost{count, info.movementsCount}
                               : Cost{info.movementsCount, count};
}

std::vector<LevelSolver::Child> LevelSolver::Expand(const Node& node, SolverWorld& world,
                                                    std::size_t index,
                                                    const SearchPool::Keeps& keeps) const {
  // The stage in this world's own terms: the node's image, or one made after a replay.
  std::shared_ptr<const WorldArena::Image> stage = node.image;
  if (node.owner != index || !stage) {
    world.Fresh();
    for (const std::string& action : node.path) {
      world.Apply(action);
    }
    stage = std::make_shared<WorldArena::Image>(world.Save());
  } else {
    world.Load(*stage);
  }
  // Every swipe first waits out the same gap after the stage's last swipe: that wait is run
  // once, and the swipes go on from its image.
  std::shared_ptr<const WorldArena::Image> ready;
  const WorldArena::Image* holds = stage.get();
  std::vector<Child> children;
  for (const std::string& choice : node.choices) {
    const WorldArena::Image* from = stage.get();
    if (choice.starts_with("swipe")) {
      if (!ready) {
        if (holds != stage.get()) {
          world.Load(*stage);
        }
        // With the gap already over, the stage itself is ready.
        ready = world.AwaitSwipe() ? std::make_shared<WorldArena::Image>(world.Save()) : stage;
        holds = ready.get();
      }
      from = ready.get();
    }
    if (holds != from) {
      world.Load(*from);
    }
    holds = nullptr;
    const int restarts = world.Info().timesReset;
    world.Apply(choice);
    const bool ended = world.Won();
    const bool won = ended && (!options_.accept || world.Accepts(options_.accept));
    const LevelInfo info = world.Info();
    Child child{world.Key(), CostOf(info), won, info.timesReset > restarts, {}, nullptr, index};
    // A level that ended without meeting what is asked offers nothing more.
    if (!ended) {
      child.choices = world.Actions();
      // A stage already met as cheaply is not queued again, so it needs no image.
      if (keeps(child.key, child.cost)) {
        child.image = std::make_shared<WorldArena::Image>(world.Save());
      }
    }
    children.push_back(std::move(child));
  }
  return children;
}

SolverResult LevelSolver::Solve() {
  const auto start = std::chrono::steady_clock::now();
  SolverResult result;
  try {
    Search(result);
  } catch (const std::bad_alloc&) {
    // The heap ran out: the table of stages and their images live there.
    result.solved = false;
    result.error = "the memory ran out after " + std::to_string(result.states) + " stages";
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

void LevelSolver::Search(SolverResult& result) const {
  const std::size_t threads = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(options_.threads, 1)), 1, WorldArena::kMaxArenas);
  SearchPool pool(
      text_, Stage(), threads, options_.worldMemory,
      static_cast<std::size_t>(std::max(options_.maxDepth, 0)),
      [this](const Node& node, SolverWorld& world, std::size_t index,
             const SearchPool::Keeps& keeps) { return Expand(node, world, index, keeps); });
  // What the threads did, whatever ends the search.
  struct Tally {
    SearchPool& pool;
    SolverResult& result;
    ~Tally() {
      result.threads = pool.threads();
      result.actions = pool.actions();
      result.expanded = pool.expanded();
      result.busy = pool.busy();
    }
  } tally{pool, result};
  SolverWorld* first = pool.Start(result.error);
  if (!first) {
    return;
  }
  Cost origin;
  std::string origins;
  std::vector<std::string> choices;
  try {
    origin = CostOf(first->Info());
    origins = first->Key();
    choices = first->Actions();
  } catch (const WorldArena::Full&) {
    // The level was built, but telling its first stage took more than its world may hold.
    result.error = "the search filled the " + first->Limit() + " at the level's first stage";
    return;
  }
  pool.Lower(origins, origin);
  // The queued nodes by cost, each cost's in the order they were met.
  std::map<Cost, std::vector<std::size_t>> open;
  open[origin].push_back(pool.Push(Node{{}, origins, origin, std::move(choices), nullptr, 0}));
  // The cheapest wins met so far, in the order found.
  std::vector<std::vector<std::string>> best;
  Cost bestCost;
  Graph graph;
  while (!open.empty()) {
    auto lowest = open.begin();
    // Nothing left can win more cheaply than a win already found.
    if (!best.empty() && bestCost <= lowest->first && !options_.exploreAll) {
      break;
    }
    const std::vector<std::size_t> batch = std::move(lowest->second);
    open.erase(lowest);
    for (const std::size_t id : batch) {
      // A stage reached more cheaply since it was queued is expanded from there instead.
      if (pool.Stale(id)) {
        continue;
      }
      std::optional<SearchPool::Expanded> expanded = pool.Take(id, result.error);
      if (!expanded) {
        result.states = pool.States();
        return;
      }
      const Node& parent = expanded->node;
      graph.expanded.insert(parent.key);
      for (std::size_t j = 0; j < parent.choices.size(); ++j) {
        Child& child = expanded->children[j];
        if (options_.exploreAll) {
          if (child.won) {
            graph.winning.push_back(parent.key);
          } else if (!child.restarted) {
            graph.parents[child.key].push_back(parent.key);
          }
        }
        std::vector<std::string> path = parent.path;
        path.push_back(parent.choices[j]);
        if (child.won) {
          if (!best.empty() && child.cost < bestCost) {
            best.clear();
          }
          if ((best.empty() || child.cost == bestCost) && best.size() < options_.maxSolutions) {
            bestCost = child.cost;
            best.push_back(std::move(path));
            if (!options_.exploreAll) {
              pool.Bound(bestCost);
            }
          }
          continue;
        }
        if (!pool.Lower(child.key, child.cost) || child.choices.empty()) {
          continue;
        }
        if (static_cast<int>(path.size()) >= options_.maxDepth) {
          result.depthLimitHit = true;
        } else if (child.ahead != SearchPool::kNone) {
          open[child.cost].push_back(pool.Adopt(child));
        } else {
          open[child.cost].push_back(
              pool.Push(Node{std::move(path), child.key, child.cost, std::move(child.choices),
                             std::move(child.image), child.owner}));
        }
      }
      pool.Forget(expanded->children);
    }
    result.states = pool.States();
    if (result.states > options_.maxStates) {
      result.stateLimitHit = true;
      break;
    }
  }
  const Seen& seen = pool.Stop();
  result.states = seen.size();
  if (options_.exploreAll) {
    result.deadEnds = graph.DeadEnds(seen);
  }
  if (!best.empty()) {
    result.solved = true;
    result.moves = options_.counterFirst ? bestCost.second : bestCost.first;
    result.counter = options_.counterFirst ? bestCost.first : bestCost.second;
    result.solutions = std::move(best);
  }
}

}  // namespace jelly
