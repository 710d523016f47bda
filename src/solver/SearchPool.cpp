#include "solver/SearchPool.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <system_error>

namespace jelly {

SearchPool::SearchPool(std::string_view levelText, const LevelChallenges* stage,
                       std::size_t threads, std::size_t worldMemory, Expander expand)
    : text_(levelText),
      stage_(stage),
      budget_(SolverWorld::Share(threads, worldMemory)),
      expand_(std::move(expand)),
      worlds_(threads),
      refused_(threads, 0),
      queued_(threads) {}

SearchPool::~SearchPool() {
  Stop();
}

SolverWorld* SearchPool::Start(std::string& error) {
  worlds_.front() = SolverWorld::Create(text_, error, stage_, budget_);
  if (!worlds_.front()) {
    return nullptr;
  }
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
  tasks_.push_back(Task{std::move(node), State::Queued, {}});
  Queue(id);
  Notify();
  return id;
}

bool SearchPool::Stale(std::size_t id) {
  const std::lock_guard lock(mutex_);
  Task& task = tasks_[id];
  if (seen_.at(task.node.key) >= task.node.cost) {
    return false;
  }
  if (task.state == State::Queued) {
    queued_[task.node.owner].erase({task.node.cost, id});
  }
  // A thread playing it drops what it finds.
  task.state = State::Dropped;
  task.children.clear();
  return true;
}

std::optional<SearchPool::Expanded> SearchPool::Take(std::size_t id, std::string& error) {
  std::unique_lock lock(mutex_);
  Task& task = tasks_[id];
  while (failure_.empty()) {
    if (task.state == State::Done) {
      task.state = State::Dropped;
      return Expanded{std::move(task.node), std::move(task.children)};
    }
    // The search's own world plays its own nodes first, then what others hold; the node waited
    // for is played here when no thread will (it may be as dear as the best win).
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
  const std::lock_guard lock(mutex_);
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
  const std::lock_guard lock(mutex_);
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

bool SearchPool::Needless(const Task& task) const {
  return seen_.at(task.node.key) < task.node.cost;
}

std::optional<std::size_t> SearchPool::Pick(std::size_t index) {
  // The first node of a world's queue still needed, or none.
  const auto first = [&](std::size_t world) -> std::optional<Order> {
    std::set<Order>& queue = queued_[world];
    while (!queue.empty()) {
      const Order order = *queue.begin();
      Task& task = tasks_[order.second];
      if (!Needless(task)) {
        // What costs as much as a win is only played when the search asks for it.
        return bound_ && order.first >= *bound_ ? std::nullopt : std::optional<Order>(order);
      }
      queue.erase(queue.begin());
      task.state = State::Dropped;
    }
    return std::nullopt;
  };
  if (const std::optional<Order> own = first(index)) {
    return own->second;
  }
  std::optional<Order> stolen;
  for (std::size_t world = 0; world < queued_.size(); ++world) {
    if (world == index) {
      continue;
    }
    const std::optional<Order> next = first(world);
    if (next && (!stolen || *next < *stolen)) {
      stolen = next;
    }
  }
  return stolen ? std::optional<std::size_t>(stolen->second) : std::nullopt;
}

bool SearchPool::Play(std::unique_lock<std::mutex>& lock, std::size_t index, std::size_t id) {
  Task& task = tasks_[id];
  queued_[task.node.owner].erase({task.node.cost, id});
  task.state = State::Playing;
  lock.unlock();
  // A thread's world is built the first time it has work, on that thread.
  std::string failure;
  if (!worlds_[index]) {
    worlds_[index] = SolverWorld::Create(text_, failure, stage_, budget_);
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
  const Keeps keeps = [this](const std::string& key, Cost cost) {
    const std::lock_guard hold(mutex_);
    const auto met = seen_.find(key);
    return met == seen_.end() || met->second > cost;
  };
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
    failure_ = failure + " after " + std::to_string(seen_.size()) + " stages";
    task.state = State::Failed;
  } else if (task.state == State::Playing) {
    task.state = State::Done;
    task.children = std::move(children);
  }
  Notify();
  return failure.empty();
}

void SearchPool::Queue(std::size_t id) {
  Task& task = tasks_[id];
  // A node whose world is gone is replayed by whichever thread comes to it.
  if (refused_[task.node.owner] != 0) {
    task.node.owner = 0;
    task.node.image.reset();
  }
  queued_[task.node.owner].insert({task.node.cost, id});
}

void SearchPool::Notify() {
  if (waiting_ > 0) {
    changed_.notify_all();
  }
}

}  // namespace jelly
