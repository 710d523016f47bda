#include "solver/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <new>
#include <numeric>
#include <system_error>
#include <thread>

#include "solver/SolverWorld.h"

namespace jelly {

namespace {

// Which world expands each node of a batch. A node is expanded where its image lives, so its
// subtree stays there; only when a world has more than its share is work moved, the shallowest
// nodes first, to the least loaded world, which rebuilds the node once by replaying its path
// and then owns what grows from it. A node moves only when that shortens the longest load,
// replay included, and a world not built yet (`built` false) first costs its building, so a
// small search stays on few threads. The rule reads only the batch and the worlds built by the
// batches before, so the work is shared the same way on every run.
std::vector<std::size_t> ShareOut(const std::vector<std::size_t>& owners,
                                  const std::vector<std::size_t>& weights,
                                  const std::vector<std::size_t>& replays,
                                  std::vector<bool> built) {
  // Building a world costs about as much as this many actions.
  constexpr std::size_t kBuilding = 100;
  const std::size_t worlds = built.size();
  std::vector<std::size_t> load(worlds, 0);
  const auto start = [&](std::size_t world) { return built[world] ? 0 : kBuilding; };
  std::vector<std::size_t> chosen = owners;
  std::vector<std::vector<std::size_t>> held(worlds);
  for (std::size_t i = 0; i < owners.size(); ++i) {
    load[owners[i]] += weights[i];
    held[owners[i]].push_back(i);
  }
  for (std::vector<std::size_t>& nodes : held) {
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&](std::size_t a, std::size_t b) { return replays[a] < replays[b]; });
  }
  std::vector<std::size_t> next(worlds, 0);
  while (true) {
    const auto heaviest =
        static_cast<std::size_t>(std::max_element(load.begin(), load.end()) - load.begin());
    std::size_t lightest = 0;
    for (std::size_t world = 1; world < worlds; ++world) {
      if (load[world] + start(world) < load[lightest] + start(lightest)) {
        lightest = world;
      }
    }
    std::vector<std::size_t>& nodes = held[heaviest];
    // The shallowest node the lightest world can take without ending up the heavier.
    std::size_t& at = next[heaviest];
    const std::size_t base = load[lightest] + start(lightest);
    while (at < nodes.size() && base + weights[nodes[at]] + replays[nodes[at]] >= load[heaviest]) {
      ++at;
    }
    if (at == nodes.size()) {
      return chosen;
    }
    const std::size_t node = nodes[at++];
    load[heaviest] -= weights[node];
    load[lightest] = base + weights[node] + replays[node];
    built[lightest] = true;
    chosen[node] = lightest;
  }
}

std::string OutOfMemory(std::size_t states) {
  return "the memory ran out after " + std::to_string(states) + " stages";
}

}  // namespace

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

std::vector<LevelSolver::Child> LevelSolver::Expand(const Node& node, Worlds& worlds,
                                                    std::size_t index, const Seen& seen) const {
  SolverWorld& world = *worlds[index];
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
      const auto met = seen.find(child.key);
      if (met == seen.end() || met->second > child.cost) {
        child.image = std::make_shared<WorldArena::Image>(world.Save());
      }
    }
    children.push_back(std::move(child));
  }
  return children;
}

std::vector<std::vector<LevelSolver::Child>> LevelSolver::ExpandAll(
    const std::vector<Node>& batch, Worlds& worlds, const Seen& seen, std::size_t& actions,
    std::size_t& span, std::string& error) const {
  std::vector<std::size_t> owners;
  std::vector<std::size_t> weights;
  std::vector<std::size_t> replays;
  for (const Node& node : batch) {
    // A node made by a world dropped since is replayed.
    owners.push_back(node.owner < worlds.size() ? node.owner : 0);
    weights.push_back(node.choices.size());
    // A node with no image is replayed wherever it goes.
    replays.push_back(node.image ? node.path.size() : 0);
  }
  std::vector<bool> built;
  for (const auto& world : worlds) {
    built.push_back(world != nullptr);
  }
  const std::vector<std::size_t> chosen = ShareOut(owners, weights, replays, built);
  std::vector<std::vector<Child>> results(batch.size());
  std::vector<std::string> failures(worlds.size());
  std::vector<char> unbuilt(worlds.size(), 0);
  const auto work = [&](std::size_t index) {
    // A world is built the first time it has work, on its own thread.
    if (!worlds[index] && !(worlds[index] = SolverWorld::Create(text_, failures[index], Stage()))) {
      unbuilt[index] = 1;
      return;
    }
    // A world that outgrows its arena, or a heap that runs out, ends the search, which says so.
    try {
      for (std::size_t i = 0; i < batch.size(); ++i) {
        if (chosen[i] == index) {
          results[i] = Expand(batch[i], worlds, index, seen);
        }
      }
    } catch (const WorldArena::Full&) {
      failures[index] = "the search filled the " + worlds[index]->Limit() + " after " +
                        std::to_string(seen.size()) + " stages";
    } catch (const std::bad_alloc&) {
      failures[index] = OutOfMemory(seen.size());
    }
  };
  std::vector<std::thread> pool;
  // Worlds whose thread the system would not start work on this one.
  std::vector<std::size_t> here{0};
  for (std::size_t index = 1; index < worlds.size(); ++index) {
    if (std::find(chosen.begin(), chosen.end(), index) != chosen.end()) {
      try {
        pool.emplace_back(work, index);
      } catch (const std::system_error&) {
        here.push_back(index);
      }
    }
  }
  for (const std::size_t index : here) {
    work(index);
  }
  for (std::thread& thread : pool) {
    thread.join();
  }
  // A world the memory limits leave no room for (the first builds, so the level does): the
  // search goes on with the worlds before it.
  const auto lost = std::find(unbuilt.begin(), unbuilt.end(), 1);
  if (lost != unbuilt.end()) {
    worlds.resize(static_cast<std::size_t>(lost - unbuilt.begin()));
    return ExpandAll(batch, worlds, seen, actions, span, error);
  }
  std::vector<std::size_t> played(worlds.size(), 0);
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const bool replay = chosen[i] != batch[i].owner || !batch[i].image;
    played[chosen[i]] += batch[i].choices.size() + (replay ? batch[i].path.size() : 0);
  }
  actions += std::accumulate(played.begin(), played.end(), std::size_t{0});
  span += *std::max_element(played.begin(), played.end());
  for (const std::string& failure : failures) {
    if (!failure.empty()) {
      error = failure;
    }
  }
  return results;
}

SolverResult LevelSolver::Solve() {
  const auto start = std::chrono::steady_clock::now();
  SolverResult result;
  try {
    Search(result);
  } catch (const std::bad_alloc&) {
    // The heap ran out: the table of stages and their images live there.
    result.solved = false;
    result.error = OutOfMemory(result.states);
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

void LevelSolver::Search(SolverResult& result) const {
  const std::size_t threads = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(options_.threads, 1)), 1, WorldArena::kMaxArenas);
  // The other worlds are built when the work first reaches them.
  Worlds worlds(threads);
  worlds.front() = SolverWorld::Create(text_, result.error, Stage());
  if (!worlds.front()) {
    return;
  }
  SolverWorld& first = *worlds.front();
  const Cost origin = CostOf(first.Info());
  Seen seen{{first.Key(), origin}};
  std::map<Cost, std::vector<Node>> open;
  open[origin].push_back(Node{{}, first.Key(), origin, first.Actions(), nullptr, 0});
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
    std::vector<Node> batch = std::move(lowest->second);
    open.erase(lowest);
    // A stage reached more cheaply since it was queued is expanded from there instead.
    std::erase_if(batch, [&](const Node& node) { return seen.at(node.key) < node.cost; });
    std::vector<std::vector<Child>> children =
        ExpandAll(batch, worlds, seen, result.actions, result.span, result.error);
    if (!result.error.empty()) {
      return;
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
      const Node& parent = batch[i];
      graph.expanded.insert(parent.key);
      for (std::size_t j = 0; j < parent.choices.size(); ++j) {
        Child& child = children[i][j];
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
          }
          continue;
        }
        auto [it, fresh] = seen.try_emplace(child.key, child.cost);
        if (!fresh && it->second <= child.cost) {
          continue;
        }
        it->second = child.cost;
        if (child.choices.empty()) {
          continue;
        }
        if (static_cast<int>(path.size()) < options_.maxDepth) {
          open[child.cost].push_back(Node{std::move(path), child.key, child.cost,
                                          std::move(child.choices), std::move(child.image),
                                          child.owner});
        } else {
          result.depthLimitHit = true;
        }
      }
    }
    result.states = seen.size();
    result.threads = worlds.size();
    if (seen.size() > options_.maxStates) {
      result.stateLimitHit = true;
      break;
    }
  }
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
