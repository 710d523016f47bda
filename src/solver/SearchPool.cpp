#include "solver/SearchPool.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <shared_mutex>
#include <system_error>
#include <utility>

namespace jelly {

SearchPool::SearchPool(std::string_view levelText, const LevelChallenges* stage,
                       std::size_t threads, std::size_t worldMemory, std::size_t maxDepth,
                       Expander expand)
    : text_(levelText),
      stage_(stage),
      budget_(SolverWorld::Share(threads, worldMemory)),
      maxDepth_(maxDepth),
      expand_(std::move(expand)),
      worlds_(threads),
      refused_(threads, 0),
      queued_(threads) {}

SearchPool::~SearchPool() {
  Stop();
}

SolverWorld* SearchPool::Start(std::string& error) {
  const auto start = std::chrono::steady_clock::now();
  worlds_.front() = SolverWorld::Create(text_, error, stage_, budget_);
  if (!worlds_.front()) {
    return nullptr;
  }
  building_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (std::size_t index = 1; index < worlds_.size(); ++index) {
    try {
      threads_.emplace_back(&SearchPool::Work, this, index);
    } catch (const std::system_error&) {
      // The system would not start another thread: the search goes on with fewer.
      refused_[index] = 1;
    }
  }
  return worlds_.front().get();
}

const SearchPool::Seen& SearchPool::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) {
    thread.join();
  }
  threads_.clear();
  return seen_;
}

std::size_t SearchPool::Push(Node node) {
  const std::lock_guard lock(mutex_);
  const std::size_t id = tasks_.size();
  tasks_.push_back(Task{std::move(node), State::Queued, {}, true});
  Queue(id);
  Notify();
  return id;
}

std::size_t SearchPool::Adopt(Child& child) {
  const std::lock_guard lock(mutex_);
  const std::size_t id = std::exchange(child.ahead, kNone);
  Task& task = tasks_[id];
  if (task.state == State::Queued) {
    queued_[task.node.owner].erase(OrderOf(task, id));
    task.needed = true;
    Queue(id);
  } else if (task.state == State::Done && !task.needed) {
    // Played already: its children are played ahead in turn.
    PlayAhead(task, task.children);
  }
  task.needed = true;
  Notify();
  return id;
}

void SearchPool::Forget(const std::vector<Child>& children) {
  const std::lock_guard lock(mutex_);
  for (const Child& child : children) {
    if (child.ahead != kNone) {
      Drop(child.ahead);
    }
  }
}

bool SearchPool::Stale(std::size_t id) {
  const std::lock_guard lock(mutex_);
  if (!Needless(tasks_[id])) {
    return false;
  }
  Drop(id);
  return true;
}

void SearchPool::Drop(std::size_t id) {
  Task& task = tasks_[id];
  if (task.state == State::Queued) {
    queued_[task.node.owner].erase(OrderOf(task, id));
  }
  // A thread playing it reads the node meanwhile, and drops what it finds.
  if (task.state != State::Playing) {
    task.node.image.reset();
  }
  task.state = State::Dropped;
  // What it had played ahead goes with it.
  std::vector<Child> children = std::move(task.children);
  task.children.clear();
  for (const Child& child : children) {
    if (child.ahead != kNone) {
      Drop(child.ahead);
    }
  }
}

std::optional<SearchPool::Expanded> SearchPool::Take(std::size_t id, std::string& error) {
  std::unique_lock lock(mutex_);
  Task& task = tasks_[id];
  while (failure_.empty()) {
    if (task.state == State::Done) {
      task.state = State::Dropped;
      return Expanded{std::move(task.node), std::move(task.children)};
    }
    // The search's own world plays its own nodes; the node waited for is played here when no
    // thread has taken it (it may be as dear as the best win, which they leave).
    std::optional<std::size_t> next = Pick(0);
    if (!next && task.state == State::Queued) {
      next = id;
    }
    if (next) {
      Play(lock, 0, *next);
      continue;
    }
    ++waiting_;
    changed_.wait(lock);
    --waiting_;
  }
  error = failure_;
  return std::nullopt;
}

bool SearchPool::Lower(const std::string& key, Cost cost) {
  const std::unique_lock lock(seenMutex_);
  auto [it, fresh] = seen_.try_emplace(key, cost);
  if (!fresh && it->second <= cost) {
    return false;
  }
  it->second = cost;
  return true;
}

void SearchPool::Bound(Cost cost) {
  const std::lock_guard lock(mutex_);
  bound_ = cost;
}

std::size_t SearchPool::States() const {
  const std::shared_lock lock(seenMutex_);
  return seen_.size();
}

std::size_t SearchPool::threads() const {
  const std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count(refused_.begin(), refused_.end(), 0));
}

std::size_t SearchPool::actions() const {
  const std::lock_guard lock(mutex_);
  return actions_;
}

std::size_t SearchPool::expanded() const {
  const std::lock_guard lock(mutex_);
  return expanded_;
}

double SearchPool::busy() const {
  const std::lock_guard lock(mutex_);
  return busy_;
}

void SearchPool::Work(std::size_t index) {
  std::unique_lock lock(mutex_);
  while (!stopping_ && failure_.empty()) {
    const std::optional<std::size_t> next = Pick(index);
    if (next && !Play(lock, index, *next)) {
      return;
    }
    if (!next) {
      ++waiting_;
      changed_.wait(lock);
      --waiting_;
    }
  }
}

bool SearchPool::Cheaper(const std::string& key, Cost cost) const {
  const std::shared_lock lock(seenMutex_);
  const auto met = seen_.find(key);
  return met == seen_.end() || met->second > cost;
}

bool SearchPool::Needless(const Task& task) const {
  const std::shared_lock lock(seenMutex_);
  const auto met = seen_.find(task.node.key);
  return met != seen_.end() && met->second < task.node.cost;
}

SearchPool::Order SearchPool::OrderOf(const Task& task, std::size_t id) {
  return {!task.needed, task.node.cost, id};
}

std::optional<std::size_t> SearchPool::Pick(std::size_t index) {
  // The first node of a world's queue still needed, or none. A thief takes only what the search
  // queued, and leaves the owner the node it plays next; since it replays the node's path first,
  // it takes one only where the owner has more queued than the replay would cost it, counting a
  // stage's expansion as about four actions. So a small search stays on few worlds, and the
  // subtrees stolen are the shallow ones.
  constexpr std::size_t kActionsAStage = 4;
  constexpr std::size_t kLookedAt = 16;
  const auto first = [&](std::size_t world, bool thief) -> std::optional<std::size_t> {
    std::set<Order>& queue = queued_[world];
    std::size_t found = 0;
    std::optional<std::size_t> taken;
    for (auto it = queue.begin(); it != queue.end() && found < kLookedAt;) {
      const auto& [ahead, cost, id] = *it;
      Task& task = tasks_[id];
      if (ahead && thief) {
        break;
      }
      if (Needless(task)) {
        task.state = State::Dropped;
        task.node.image.reset();
        it = queue.erase(it);
        continue;
      }
      ++it;
      // What costs as much as a win is only played when the search asks for it.
      if (bound_ && cost >= *bound_) {
        continue;
      }
      if (!thief) {
        return id;
      }
      if (++found == 2) {
        taken = id;
      }
    }
    if (!taken) {
      return std::nullopt;
    }
    const Node& node = tasks_[*taken].node;
    const std::size_t replay = node.image ? node.path.size() : 0;
    return found > replay / kActionsAStage + 1 ? taken : std::nullopt;
  };
  if (const std::optional<std::size_t> own = first(index, false)) {
    return own;
  }
  if (index == 0 || (!worlds_[index] && !WorthAWorld())) {
    return std::nullopt;
  }
  std::optional<Order> stolen;
  for (std::size_t world = 0; world < queued_.size(); ++world) {
    if (world == index) {
      continue;
    }
    if (const std::optional<std::size_t> next = first(world, true)) {
      const Order order = OrderOf(tasks_[*next], *next);
      if (!stolen || order < *stolen) {
        stolen = order;
      }
    }
  }
  return stolen ? std::optional<std::size_t>(std::get<2>(*stolen)) : std::nullopt;
}

bool SearchPool::WorthAWorld() const {
  // Worth it once what is queued would take the threads longer than building a world, twice
  // over, as far as the stages expanded so far tell.
  if (expanded_ == 0) {
    return false;
  }
  const double stage = busy_ / static_cast<double>(expanded_);
  double queued = 0.0;
  for (const std::set<Order>& queue : queued_) {
    for (auto it = queue.begin(); it != queue.end() && !std::get<0>(*it); ++it) {
      queued += stage;
      if (queued >= 2.0 * building_) {
        return true;
      }
    }
  }
  return false;
}

bool SearchPool::Play(std::unique_lock<std::mutex>& lock, std::size_t index, std::size_t id) {
  Task& task = tasks_[id];
  queued_[task.node.owner].erase(OrderOf(task, id));
  task.state = State::Playing;
  lock.unlock();
  // A thread's world is built the first time it has work, on that thread.
  std::string failure;
  if (!worlds_[index]) {
    try {
      worlds_[index] = SolverWorld::Create(text_, failure, stage_, budget_);
    } catch (const std::bad_alloc&) {
      // The heap itself is spent: on this thread that would end the process, so it is one
      // more world there is no room for.
    }
  }
  if (!worlds_[index]) {
    // No room for another world under the memory limits: the others play its share.
    lock.lock();
    refused_[index] = 1;
    task.state = State::Queued;
    Queue(id);
    Notify();
    return false;
  }
  const Keeps keeps = [this](const std::string& key, Cost cost) { return Cheaper(key, cost); };
  const auto start = std::chrono::steady_clock::now();
  std::vector<Child> children;
  try {
    children = expand_(task.node, *worlds_[index], index, keeps);
  } catch (const WorldArena::Full&) {
    failure = "the search filled the " + worlds_[index]->Limit();
  } catch (const std::bad_alloc&) {
    failure = "the memory ran out";
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  lock.lock();
  busy_ += seconds;
  ++expanded_;
  const bool replayed = task.node.owner != index || !task.node.image;
  actions_ += task.node.choices.size() + (replayed ? task.node.path.size() : 0);
  if (!failure.empty()) {
    // A world that outgrew its memory is of no more use, and ends the search, which says so.
    const std::shared_lock hold(seenMutex_);
    failure_ = failure + " after " + std::to_string(seen_.size()) + " stages";
    task.state = State::Failed;
  } else if (task.state == State::Playing) {
    task.state = State::Done;
    if (task.needed) {
      PlayAhead(task, children);
    }
    task.children = std::move(children);
  }
  Notify();
  return failure.empty();
}

void SearchPool::PlayAhead(const Task& task, std::vector<Child>& children) {
  for (std::size_t j = 0; j < children.size(); ++j) {
    Child& child = children[j];
    // What the search would not queue: a win, an end, a stage met as cheaply, past the depth
    // limit or as dear as a win.
    if (child.won || !child.image || child.choices.empty() ||
        task.node.path.size() + 1 >= maxDepth_ || (bound_ && child.cost >= *bound_) ||
        !Cheaper(child.key, child.cost)) {
      continue;
    }
    // A stage is played ahead once at each cost: reached again, it is most likely reached
    // later in the search's order too, and the search would drop it.
    const auto [before, first] = ahead_.try_emplace(child.key, child.cost);
    if (!first && before->second <= child.cost) {
      continue;
    }
    before->second = child.cost;
    std::vector<std::string> path = task.node.path;
    path.push_back(task.node.choices[j]);
    child.ahead = tasks_.size();
    tasks_.push_back(
        Task{Node{std::move(path), child.key, child.cost, child.choices, child.image, child.owner},
             State::Queued,
             {},
             false});
    Queue(child.ahead);
  }
}

void SearchPool::Queue(std::size_t id) {
  Task& task = tasks_[id];
  // A node whose world is gone is replayed by whichever thread comes to it.
  if (refused_[task.node.owner] != 0) {
    task.node.owner = 0;
    task.node.image.reset();
  }
  queued_[task.node.owner].insert(OrderOf(task, id));
}

void SearchPool::Notify() {
  if (waiting_ > 0) {
    changed_.notify_all();
  }
}

}  // namespace jelly
