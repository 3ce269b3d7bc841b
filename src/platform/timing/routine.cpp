/*
 * Turns each co_await of a routine body into a kind of wait and a tick count stored in the
 * promise, where the code that resumes the handle reads them.
 */
#include "platform/timing/routine.h"

#include "platform/timing/duration.h"

namespace pf {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) noexcept {
  wait = RoutineWait::ScaledTime;
  waitTicks = durationTicks(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) noexcept {
  wait = RoutineWait::RealTime;
  waitTicks = durationTicks(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) noexcept {
  wait = RoutineWait::NextFrame;
  waitTicks = 0;
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // A coroutine handle frees nothing by itself, so the old frame must be destroyed before its
    // handle is overwritten.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace pf
