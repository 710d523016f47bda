#include "solver/LevelSolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <unordered_map>

#include "app/PlayableLevel.h"
#include "solver/SolverRun.h"

namespace jelly {

LevelSolver::LevelSolver(std::string levelText, SolverOptions options)
    : text_(std::move(levelText)), options_(options) {
  PlayableLevel::RegisterTemplates(templates_);
}

bool LevelSolver::Replay(const std::vector<std::string>& path, SolverRun& run) const {
  std::string error;
  if (!run.Load(text_, error, &templates_)) {
    return false;
  }
  for (const std::string& action : path) {
    run.Apply(action);
  }
  return true;
}

LevelSolver::Child LevelSolver::Play(const Node& node, std::size_t choice) const {
  SolverRun run;
  Replay(node.path, run);
  run.Apply(node.choices[choice]);
  Child child{run.Key(), run.Moves(), run.Won(), {}};
  if (!child.won) {
    child.choices = run.Actions();
  }
  return child;
}

std::vector<LevelSolver::Child> LevelSolver::PlayAll(const std::vector<Node>& batch,
                                                     std::size_t& actions) const {
  // One work item per choice, so even a batch of one stage keeps every thread busy.
  std::vector<std::pair<std::size_t, std::size_t>> items;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    for (std::size_t j = 0; j < batch[i].choices.size(); ++j) {
      items.emplace_back(i, j);
      actions += batch[i].path.size() + 1;
    }
  }
  std::vector<Child> results(items.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t k = next++; k < items.size(); k = next++) {
      results[k] = Play(batch[items[k].first], items[k].second);
    }
  };
  const std::size_t threads =
      std::clamp<std::size_t>(static_cast<std::size_t>(std::max(options_.threads, 1)), 1,
                              std::max<std::size_t>(items.size(), 1));
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) {
    pool.emplace_back(work);
  }
  work();
  for (std::thread& thread : pool) {
    thread.join();
  }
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
  std::map<int, std::vector<Node>> open{
      {first.Moves(), {Node{{}, first.Key(), first.Moves(), first.Actions()}}}};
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
    const std::vector<Child> children = PlayAll(batch, result.actions);
    std::size_t k = 0;
    for (const Node& parent : batch) {
      for (const std::string& choice : parent.choices) {
        const Child& child = children[k++];
        std::vector<std::string> path = parent.path;
        path.push_back(choice);
        if (child.won) {
          if (!best.empty() && child.cost < best.front().cost) {
            best.clear();
          }
          if ((best.empty() || child.cost == best.front().cost) &&
              best.size() < options_.maxSolutions) {
            best.push_back(Node{std::move(path), child.key, child.cost, {}});
          }
          continue;
        }
        auto [it, fresh] = seen.try_emplace(child.key, child.cost);
        if (!fresh && it->second <= child.cost) {
          continue;
        }
        it->second = child.cost;
        if (static_cast<int>(path.size()) < options_.maxDepth) {
          open[child.cost].push_back(Node{std::move(path), child.key, child.cost, child.choices});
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
