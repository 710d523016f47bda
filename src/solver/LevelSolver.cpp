#include "solver/LevelSolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "app/PlayableLevel.h"
#include "solver/SolverRun.h"

namespace jelly {

namespace {

// Worlds kept standing at queued stages: each saves a level build and a replay, and costs the
// memory of a whole world while it waits.
constexpr std::size_t kLiveWorlds = 1024;

}  // namespace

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

LevelSolver::Child LevelSolver::Play(Node& node, std::size_t choice, bool keep,
                                     const Seen& seen) const {
  // The live world stood at the stage after the same actions from the same fresh level, so
  // going on from it gives what a replay would.
  std::unique_ptr<SolverRun> run;
  if (choice == 0 && node.live) {
    run = std::move(node.live);
  } else {
    run = std::make_unique<SolverRun>();
    Replay(node.path, *run);
  }
  run->Apply(node.choices[choice]);
  Child child{run->Key(), run->Moves(), run->Won(), {}, nullptr};
  if (!child.won) {
    child.choices = run->Actions();
    // A stage already met as cheaply is not queued again, so its world would only wait to go.
    const auto met = seen.find(child.key);
    if (keep && (met == seen.end() || met->second > child.cost)) {
      child.live = std::move(run);
    }
  }
  return child;
}

std::vector<LevelSolver::Child> LevelSolver::PlayAll(std::vector<Node>& batch, std::size_t keep,
                                                     const Seen& seen, std::size_t& actions) const {
  // One work item per choice, so even a batch of one stage keeps every thread busy.
  std::vector<std::pair<std::size_t, std::size_t>> items;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    for (std::size_t j = 0; j < batch[i].choices.size(); ++j) {
      items.emplace_back(i, j);
      actions += (j == 0 && batch[i].live ? 0 : batch[i].path.size()) + 1;
    }
  }
  std::vector<Child> results(items.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t k = next++; k < items.size(); k = next++) {
      results[k] = Play(batch[items[k].first], items[k].second, k < keep, seen);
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
  Seen seen{{first.Key(), first.Moves()}};
  std::map<int, std::vector<Node>> open;
  open[first.Moves()].push_back(Node{{}, first.Key(), first.Moves(), first.Actions(), nullptr});
  // The wins with the fewest moves met so far, in the order found.
  std::vector<Node> best;
  // Live worlds held by queued stages, at most kLiveWorlds.
  std::size_t live = 0;
  while (!open.empty()) {
    auto lowest = open.begin();
    // Nothing left can win with fewer moves than a win already found.
    if (!best.empty() && best.front().cost <= lowest->first) {
      break;
    }
    std::vector<Node> batch = std::move(lowest->second);
    open.erase(lowest);
    live -= static_cast<std::size_t>(std::count_if(
        batch.begin(), batch.end(), [](const Node& node) { return node.live != nullptr; }));
    // A stage reached more cheaply since it was queued is expanded from there instead.
    std::erase_if(batch, [&](const Node& node) { return seen.at(node.key) < node.cost; });
    std::vector<Child> children = PlayAll(batch, kLiveWorlds - live, seen, result.actions);
    std::size_t k = 0;
    for (const Node& parent : batch) {
      for (const std::string& choice : parent.choices) {
        Child& child = children[k++];
        std::vector<std::string> path = parent.path;
        path.push_back(choice);
        if (child.won) {
          if (!best.empty() && child.cost < best.front().cost) {
            best.clear();
          }
          if ((best.empty() || child.cost == best.front().cost) &&
              best.size() < options_.maxSolutions) {
            best.push_back(Node{std::move(path), child.key, child.cost, {}, nullptr});
          }
          continue;
        }
        auto [it, fresh] = seen.try_emplace(child.key, child.cost);
        if (!fresh && it->second <= child.cost) {
          continue;
        }
        it->second = child.cost;
        if (static_cast<int>(path.size()) < options_.maxDepth) {
          live += child.live ? 1 : 0;
          open[child.cost].push_back(Node{std::move(path), child.key, child.cost,
                                          std::move(child.choices), std::move(child.live)});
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
