/*
 * Collects calls from other threads under a mutex and runs them in batches. drain swaps the queue
 * into running_ and releases the lock before running anything, so a call may itself post or kill
 * an owner without deadlock. Killing empties a record's function rather than erasing the record,
 * which keeps drain's index and reference valid.
 */
#include "platform/timing/main_thread_executor.h"

#include <exception>
#include <utility>

#include "platform/log/log.h"

namespace pf {

void MainThreadExecutor::post(InstanceId owner, std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(mutex_);
  queue_.push_back({owner, std::move(fn)});
}

void MainThreadExecutor::drain() {
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    running_.swap(queue_);
  }
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Call& call = running_[i];
    if (!call.fn) continue;  // killed while waiting
    if (call.owner != 0 && !detail::lookupLive(call.owner)) continue;
    // Moved out first, so a call that kills its own owner clears the record and not the function
    // being run.
    std::function<void()> fn = std::move(call.fn);
    call.fn = nullptr;
    try {
      fn();
    } catch (const std::exception& e) {
      log_.error("A call posted to the main thread failed: {}", e.what());
    } catch (...) {
      log_.error("A call posted to the main thread failed");
    }
  }
  running_.clear();
}

void MainThreadExecutor::killOwner(InstanceId owner) {
  if (owner == 0) return;
  for (Call& c : running_)
    if (c.owner == owner) c.fn = nullptr;
  std::lock_guard lock(mutex_);
  for (Call& c : queue_)
    if (c.owner == owner) c.fn = nullptr;
}

std::size_t MainThreadExecutor::pendingCount() const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const Call& c : queue_)
    if (c.fn) ++n;
  return n;
}

}  // namespace pf
