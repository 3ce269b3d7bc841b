#pragma once
// Timed routines: a member function written as a coroutine that runs over several frames,
// waiting between its steps. A routine body may only wait on these three:
//
//   co_await pf::WaitSeconds{0.5f};      // seconds of scaled time (held while paused)
//   co_await pf::WaitRealSeconds{0.75f}; // seconds of real time, whatever the time scale
//   co_await pf::NextFrame{};            // until the next frame
//
//   pf::Routine Door::close() { co_await pf::WaitRealSeconds{0.75f}; shut(); }
//   startRoutine(winTrigger());
//
// A Routine does nothing until it is handed to Component::startRoutine (or Routines::start);
// from then on it belongs to that component and stops with it. Waits count like every timer
// of the engine: in whole ticks, from the frame after the one the wait began on.
#include <coroutine>
#include <exception>

#include "platform/time/ticks.h"

namespace pf {

/// Waits this many seconds of scaled time (0 or less: until the next frame).
struct WaitSeconds {
  float seconds = 0;
};
/// Waits this many seconds of real time, whatever the time scale.
struct WaitRealSeconds {
  float seconds = 0;
};
/// Waits until the next frame.
struct NextFrame {};

/// What a suspended routine waits for.
enum class RoutineWait { NextFrame, ScaledTime, RealTime };

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::NextFrame;
    Ticks waitTicks = 0;
    std::exception_ptr error;  // what escaped the body, if anything

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    // The body runs only once started; the frame stays after the end until its runner frees it.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always await_transform(WaitSeconds w) noexcept;
    std::suspend_always await_transform(WaitRealSeconds w) noexcept;
    std::suspend_always await_transform(NextFrame) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  /// A routine never started is dropped without running.
  ~Routine();

  /// Whether this holds a routine not yet handed over.
  bool valid() const { return static_cast<bool>(handle_); }
  /// Engine only: hands the coroutine over; the caller destroys it.
  Handle release() noexcept {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace pf
