#pragma once
// The main-thread executor: any thread posts a call, and the engine runs the posted calls on the
// main thread at one fixed point of the frame (right after the clock advances and the ad network
// has answered, before input; see engine.h). This is how callbacks of services that answer on
// threads of their own (the ad network) reach scene objects, routines and the time scale.
//
// Order: calls run in the order they were posted. A headless run stays the same run after run
// because the services that post from other threads do so only while the main thread waits for
// them at the start of the frame (see ads/mediation_network.h).
//
// Owners: a call posted for a component (or object) does not run once that owner has been
// destroyed; owner 0 is the engine's own and always runs. A call that throws is logged and
// dropped; the others still run.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/scene/entity.h"

namespace pf {

class Log;

class MainThreadExecutor {
 public:
  /// `log` must outlive the executor.
  explicit MainThreadExecutor(Log& log) : log_(log) {}
  MainThreadExecutor(const MainThreadExecutor&) = delete;
  MainThreadExecutor& operator=(const MainThreadExecutor&) = delete;

  /// Any thread: runs `fn` on the main thread at the next drain, unless `owner` (0: none) has
  /// been destroyed by then.
  void post(InstanceId owner, std::function<void()> fn);
  /// Main thread, engine only: runs every call posted before this drain began. Calls posted
  /// while it runs (a call posting the next step) wait for the next drain, so one frame never
  /// loops on itself.
  void drain();
  /// Main thread: the owner is being destroyed; what it posted never runs.
  void killOwner(InstanceId owner);
  /// Calls waiting (any thread).
  std::size_t pendingCount() const;

 private:
  struct Call {
    InstanceId owner = 0;
    std::function<void()> fn;
  };
  Log& log_;
  mutable std::mutex mutex_;  // guards queue_
  std::vector<Call> queue_;
  std::vector<Call> running_;  // main thread only: the batch of the drain under way
};

}  // namespace pf
