#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "solver/SolverWorld.h"
#include "solver/WorldArena.h"

namespace jelly {

struct LevelChallenges;

// The threads of one search and the worlds they play on, kept for the whole search. Each thread
// has a world of its own and expands the stages whose images that world made, cheapest first; a
// thread with none of its own left takes the next stage another world holds, replays its path
// once and owns the subtree that grows from it. Threads run ahead of the search: the children of
// a stage are queued to be played as soon as the stage is, before the search has read them, but
// after whatever the search has queued; what the search then drops (met more cheaply meanwhile,
// or as dear as a win already found) is dropped unplayed. The threads share only the table of
// stages met and the best win's cost. The search reads each stage's children in its own fixed
// order whoever played them, so no answer depends on how the threads ran.
class SearchPool {
 public:
  // What the search keeps lowest, compared in order.
  using Cost = std::pair<int, int>;
  static constexpr std::size_t kNone = ~std::size_t{0};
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
    std::size_t owner = 0;  // the world that played it
    // The node that plays it ahead of the search, kNone for none.
    std::size_t ahead = kNone;
  };
  // A node with the stages its choices lead to, in the order of its choices.
  struct Expanded {
    Node node;
    std::vector<Child> children;
  };
  // The cheapest cost each stage was reached with.
  using Seen = std::unordered_map<std::string, Cost>;
  // Whether a child reached at this cost may still be queued, and so needs its image.
  using Keeps = std::function<bool(const std::string& key, Cost cost)>;
  // Plays every choice of a node on world `index`, its children owned by that world.
  using Expander = std::function<std::vector<Child>(const Node&, SolverWorld& world,
                                                    std::size_t index, const Keeps& keeps)>;

  // Each world may hold `worldMemory` bytes, and nodes are played ahead up to `maxDepth`
  // actions, as SolverOptions says.
  SearchPool(std::string_view levelText, const LevelChallenges* stage, std::size_t threads,
             std::size_t worldMemory, std::size_t maxDepth, Expander expand);
  // Stops the threads, dropping what they played ahead.
  ~SearchPool();
  SearchPool(const SearchPool&) = delete;
  SearchPool& operator=(const SearchPool&) = delete;

  // Builds the first world, which the calling thread plays on, and starts the other threads,
  // which build theirs when they first find work. nullptr with `error` set when the level does
  // not build.
  SolverWorld* Start(std::string& error);

  // The calling thread is the search's: it alone queues nodes, takes them and writes the table.
  // Queues a node for expansion; its number.
  std::size_t Push(Node node);
  // Queues the node that plays `child` ahead (its `ahead`), as Push would queue the child; its
  // number. The child's other children played ahead are dropped once the search has read them
  // all (Forget).
  std::size_t Adopt(Child& child);
  void Forget(const std::vector<Child>& children);
  // True, and the node dropped, when its stage was met more cheaply since it was queued.
  bool Stale(std::size_t id);
  // Node `id` and its children, played by whichever thread came to it (this one meanwhile plays
  // what it can); nullopt with `error` set when a world ran out of memory playing it.
  std::optional<Expanded> Take(std::size_t id, std::string& error);
  // Notes a stage reached at `cost`: true when it is new or cheaper than before.
  bool Lower(const std::string& key, Cost cost);
  // Nodes this dear are never taken: the threads leave them unplayed.
  void Bound(Cost cost);
  std::size_t States() const;
  // The table of stages met, once the threads are stopped.
  const Seen& Stop();

  // Threads that could build their world, or had no need to; fewer than asked where the memory
  // limits leave no room for as many worlds.
  std::size_t threads() const;
  // Actions played so far, replays and stages played ahead included.
  std::size_t actions() const;
  // Nodes expanded, and the seconds the threads spent expanding them: the cost of a node.
  std::size_t expanded() const;
  double busy() const;

 private:
  enum class State { Queued, Playing, Done, Failed, Dropped };
  struct Task {
    Node node;
    State state = State::Queued;
    std::vector<Child> children;
    // Queued by the search, not only played ahead of it.
    bool needed = true;
  };
  // What the search queued first, then what is played ahead; cheapest first in each.
  using Order = std::tuple<bool, Cost, std::size_t>;
  static Order OrderOf(const Task& task, std::size_t id);

  // A thread's loop: world `index` plays until the search stops.
  void Work(std::size_t index);
  // The node world `index` should play next: its own first, else the next another world holds.
  // Drops on the way what is no longer needed. The search's thread (`index` 0) takes only the
  // nodes of its own world: it has the merging to do. Called with the lock held.
  std::optional<std::size_t> Pick(std::size_t index);
  bool Needless(const Task& task) const;
  // True when `key` was never met at `cost` or less.
  bool Cheaper(const std::string& key, Cost cost) const;
  // True when enough is queued that a thread with no world yet should build one.
  bool WorthAWorld() const;
  // Plays task `id` on world `index`, the lock released meanwhile; false when the world could
  // not be built, the task then queued again.
  bool Play(std::unique_lock<std::mutex>& lock, std::size_t index, std::size_t id);
  // Drops a node, the lock held.
  void Drop(std::size_t id);
  // Queues the children of `task`, once it is played and queued by the search, to be played
  // ahead, each by the world that holds its image.
  void PlayAhead(const Task& task, std::vector<Child>& children);
  void Queue(std::size_t id);
  void Notify();

  std::string text_;
  const LevelChallenges* stage_;
  SolverWorld::Budget budget_;
  std::size_t maxDepth_;
  Expander expand_;
  std::vector<std::unique_ptr<SolverWorld>> worlds_;
  // Worlds the memory limits left no room for: what they would own goes to the others.
  std::vector<char> refused_;
  std::vector<std::thread> threads_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t waiting_ = 0;
  bool stopping_ = false;
  std::deque<Task> tasks_;
  // The queued tasks each world owns, in the order the search takes them.
  std::vector<std::set<Order>> queued_;
  // The table has a lock of its own: the threads look stages up in it while they play, and
  // the search's lock is then free for taking and queueing nodes.
  mutable std::shared_mutex seenMutex_;
  Seen seen_;
  // The cheapest cost each stage was played ahead at.
  Seen ahead_;
  std::optional<Cost> bound_;
  std::string failure_;
  std::size_t actions_ = 0;
  std::size_t expanded_ = 0;
  double busy_ = 0.0;
  // The seconds the first world took to build.
  double building_ = 0.0;
};

}  // namespace jelly
