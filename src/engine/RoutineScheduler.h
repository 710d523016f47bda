#pragma once

#include <cstdint>
#include <vector>

#include "engine/Routine.h"

namespace jelly {

class Component;

// Runs the routines of one world. A routine runs at once up to its first wait, then resumes in
// the routine phase of the frame in which its wait is over.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineId Start(const Component& owner, Routine routine);
  // A routine awaited by another one belongs to the same owner.
  RoutineId StartChild(RoutineId parent, Routine child);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;
  std::size_t runningCount() const;
  // Ends every routine at once (the world is going away).
  void Clear();

  // A new frame begins at these clocks; waits that start now are measured from them.
  void BeginFrame(double gameTime, double realTime) {
    ++frame_;
    gameTime_ = gameTime;
    realTime_ = realTime;
  }
  // One step of every routine whose wait is over.
  void Advance();
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }

 private:
  struct Entry {
    RoutineId id;
    const Component* owner;
    Routine::Handle handle;
    bool stopped;
    std::uint64_t waitFrame;
  };

  Entry* FindEntry(RoutineId id);
  const Entry* FindEntry(RoutineId id) const;
  bool Ready(const Entry& e) const;
  void Resume(RoutineId id);
  void Collect();

  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int running_ = 0;  // nesting depth of resumes; frames are freed only at depth 0
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  std::uint64_t frame_ = 0;
};

}  // namespace jelly
