#include "solver/LevelSolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <thread>
#include <unordered_map>

#include "solver/SolverRun.h"

namespace jelly {

LevelSolver::LevelSolver(std::string levelText, SolverOptions options)
    : text_(std::move(levelText)), options_(options) {}

bool LevelSolver::Replay(const std::vector<std::string>& path, SolverRun& run) const {
  std::string error;
  if (!run.Load(text_, error)) {
    return false;
  }
  for (const std::string& action : path) {
    run.Apply(action);
  }
  return true;
}

std::vector<LevelSolver::Child> LevelSolver::Expand(const Node& node, std::size_t& actions) const {
  std::optional<SolverRun> run(std::in_place);
  Replay(node.path, *run);
  actions += node.path.size();
  const std::vector<std::string> choices = run->Actions();
  std::vector<Child> children;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // The stage that listed the choices takes the first; each other one starts afresh.
    if (i > 0) {
      run.emplace();
      Replay(node.path, *run);
      actions += node.path.size();
    }
    run->Apply(choices[i]);
    ++actions;
    children.push_back({choices[i], run->Key(), run->Moves(), run->Won()});
  }
  return children;
}

std::vector<std::vector<LevelSolver::Child>> LevelSolver::ExpandAll(const std::vector<Node>& batch,
                                                                    std::size_t& actions) const {
  std::vector<std::vector<Child>> results(batch.size());
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> played{0};
  const auto work = [&] {
    std::size_t mine = 0;
    for (std::size_t i = next++; i < batch.size(); i = next++) {
      results[i] = Expand(batch[i], mine);
    }
    played += mine;
  };
  const std::size_t threads = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(options_.threads, 1)), 1, batch.size());
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) {
    pool.emplace_back(work);
  }
  work();
  for (std::thread& thread : pool) {
    thread.join();
  }
  actions += played;
  return results;
}

SolverResult LevelSolver::Solve() {
  const auto start = std::chrono::steady_clock::now();
  SolverResult result;
  SolverRun first;
  if (!Replay({}, first)) {
    return result;
  }
  // The cheapest move count each stage was reached with.
  std::unordered_map<std::string, int> seen{{first.Key(), first.Moves()}};
  std::map<int, std::vector<Node>> open{{first.Moves(), {Node{{}, first.Key(), first.Moves()}}}};
  // The wins with the fewest moves met so far, in the order found.
  std::vector<Node> best;
  while (!open.empty()) {
    auto lowest = open.begin();
    // Nothing left can win with fewer moves than a win already found.
    if (!best.empty() && best.front().cost <= lowest->first) {
      break;
    }
    std::vector<Node> batch = std::move(lowest->second);
    open.erase(lowest);
    // A stage reached more cheaply since it was queued is expanded from there instead.
    std::erase_if(batch, [&](const Node& node) { return seen.at(node.key) < node.cost; });
    const std::vector<std::vector<Child>> children = ExpandAll(batch, result.actions);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      for (const Child& child : children[i]) {
        std::vector<std::string> path = batch[i].path;
        path.push_back(child.action);
        if (child.won) {
          if (!best.empty() && child.cost < best.front().cost) {
            best.clear();
          }
          if ((best.empty() || child.cost == best.front().cost) &&
              best.size() < options_.maxSolutions) {
            best.push_back(Node{std::move(path), child.key, child.cost});
          }
          continue;
        }
        auto [it, fresh] = seen.try_emplace(child.key, child.cost);
        if (!fresh && it->second <= child.cost) {
          continue;
        }
        it->second = child.cost;
        if (static_cast<int>(path.size()) < options_.maxDepth) {
          open[child.cost].push_back(Node{std::move(path), child.key, child.cost});
        } else {
          result.depthLimitHit = true;
        }
      }
    }
    if (seen.size() > options_.maxStates) {
      result.stateLimitHit = true;
      break;
    }
  }
  result.states = seen.size();
  if (!best.empty()) {
    result.solved = true;
    result.moves = best.front().cost;
    for (Node& win : best) {
      result.solutions.push_back(std::move(win.path));
    }
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace jelly
