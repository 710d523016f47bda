#include "engine/Routine.h"

#include <exception>

#include "engine/RoutineScheduler.h"

namespace jelly {

void Routine::promise_type::unhandled_exception() {
  // Game code does not throw; an escaping exception is a bug worth stopping on.
  std::terminate();
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = WaitKind::GameTime;
  until = scheduler->gameTime() + static_cast<double>(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = WaitKind::RealTime;
  until = scheduler->realTime() + static_cast<double>(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = WaitKind::Condition;
  condition = std::move(w.condition);
  return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  child.handle_.promise().scheduler = scheduler;
  const RoutineId id = scheduler->StartChild(self, std::move(child));
  // The child's first step may have stopped this routine (say, by destroying the owner): then
  // suspend for good and let the scheduler collect the frame.
  if (!scheduler->IsRunning(self)) {
    return {false};
  }
  if (!scheduler->IsRunning(id)) {
    return {true};
  }
  wait = WaitKind::Child;
  this->child = id;
  return {false};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) {
      handle_.destroy();
    }
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) {
    handle_.destroy();
  }
}

}  // namespace jelly
