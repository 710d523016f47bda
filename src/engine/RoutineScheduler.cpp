#include "engine/RoutineScheduler.h"

#include <algorithm>

namespace jelly {

namespace {
// Frame times are floats: three frames of 0.1 s must count as 0.3 s.
constexpr double kClockSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

void RoutineScheduler::Clear() {
  for (Entry& e : entries_) {
    e.stopped = true;
  }
  Collect();
}

RoutineId RoutineScheduler::Start(const Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) {
    return 0;
  }
  const RoutineId id = nextId_++;
  h.promise().scheduler = this;
  h.promise().self = id;
  entries_.push_back(Entry{id, &owner, h, false, frame_});
  Resume(id);
  if (running_ == 0) {
    Collect();
  }
  return id;
}

RoutineId RoutineScheduler::StartChild(RoutineId parent, Routine child) {
  const Entry* p = FindEntry(parent);
  return p == nullptr ? 0 : Start(*p->owner, std::move(child));
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(RoutineId id) {
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  return it == entries_.end() ? nullptr : &*it;
}

const RoutineScheduler::Entry* RoutineScheduler::FindEntry(RoutineId id) const {
  return const_cast<RoutineScheduler*>(this)->FindEntry(id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const Entry* e = FindEntry(id);
  return e != nullptr && !e->stopped;
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Stop(RoutineId id) {
  Entry* e = FindEntry(id);
  if (e == nullptr || e->stopped) {
    return;
  }
  e->stopped = true;
  const Routine::promise_type& p = e->handle.promise();
  if (p.wait == Routine::WaitKind::Child) {
    Stop(p.child);
  }
  if (running_ == 0) {
    Collect();
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  std::vector<RoutineId> ids;
  for (const Entry& e : entries_) {
    if (e.owner == &owner && !e.stopped) {
      ids.push_back(e.id);
    }
  }
  for (RoutineId id : ids) {
    Stop(id);
  }
}

bool RoutineScheduler::Ready(const Entry& e) const {
  const Routine::promise_type& p = e.handle.promise();
  if (p.wait == Routine::WaitKind::Child) {
    return !IsRunning(p.child);
  }
  // Every other wait lasts at least until the next frame.
  if (e.waitFrame >= frame_) {
    return false;
  }
  switch (p.wait) {
    case Routine::WaitKind::GameTime:
      return gameTime_ + kClockSlack >= p.until;
    case Routine::WaitKind::RealTime:
      return realTime_ + kClockSlack >= p.until;
    case Routine::WaitKind::Condition:
      return !p.condition || p.condition();
    default:
      return true;
  }
}

void RoutineScheduler::Resume(RoutineId id) {
  Entry* e = FindEntry(id);
  if (e == nullptr || e->stopped) {
    return;
  }
  Routine::Handle h = e->handle;
  h.promise().wait = Routine::WaitKind::None;
  ++running_;
  h.resume();
  --running_;
  e = FindEntry(id);  // the routine may have started others, moving the entries
  e->waitFrame = frame_;
  if (!h.done()) {
    return;
  }
  e->stopped = true;
  // A parent awaiting this routine goes on in the same step.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& other = entries_[i];
    if (!other.stopped && other.handle.promise().wait == Routine::WaitKind::Child &&
        other.handle.promise().child == id) {
      Resume(other.id);
      break;
    }
  }
}

void RoutineScheduler::Advance() {
  // Conditions are game code and may start or stop routines: keep the list still meanwhile.
  std::vector<RoutineId> ready;
  ++running_;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].stopped && Ready(entries_[i])) {
      ready.push_back(entries_[i].id);
    }
  }
  --running_;
  for (RoutineId id : ready) {
    // An earlier routine in this step may have stopped this one, or already resumed it
    // through its child. Conditions are not asked twice: asking may consume what they wait for.
    const Entry* e = FindEntry(id);
    if (e == nullptr || e->stopped || e->waitFrame >= frame_) {
      continue;
    }
    const Routine::promise_type& p = e->handle.promise();
    if (p.wait == Routine::WaitKind::Child && IsRunning(p.child)) {
      continue;
    }
    Resume(id);
  }
  Collect();
}

void RoutineScheduler::Collect() {
  auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return !e.stopped; });
  std::vector<Routine::Handle> frames;
  for (auto it = dead; it != entries_.end(); ++it) {
    frames.push_back(it->handle);
  }
  entries_.erase(dead, entries_.end());
  // Destroying a frame can run destructors of captured state; do it after the list is settled.
  for (Routine::Handle h : frames) {
    h.destroy();
  }
}

}  // namespace jelly
