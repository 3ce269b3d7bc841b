/*
 * Synthesises clips on a worker thread. request() and queueCatalogue() queue jobs under the mutex,
 * run() takes requested clips before catalogue ones, and results wait in `finished_` until
 * takeFinished() empties it.
 */
#include "platform/audio/clip_maker.h"

#include <algorithm>

namespace pf {

// run() may begin before this constructor returns, so the members it uses must be initialised
// before `worker_`.
ClipMaker::ClipMaker() : worker_([this] { run(); }) {}

ClipMaker::~ClipMaker() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the worker can't miss it between its check and its sleep. Queued jobs
    // are dropped; one under way is finished first.
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void ClipMaker::request(std::string_view name, const Bank& bank) {
  if (!bank) return;
  {
    std::lock_guard lock(mutex_);
    if (known_.contains(name)) {
      // Queued ahead only: it moves to the front of what is asked for.
      auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const Job& j) { return j.name == name; });
      // Already requested, being made or finished: a name is never made twice.
      if (it == ahead_.end()) return;
      ahead_.erase(it);
    } else {
      known_.emplace(name);
    }
    asked_.push_back({std::string(name), bank});
  }
  wake_.notify_one();
}

void ClipMaker::queueCatalogue(const Bank& bank) {
  if (!bank) return;
  {
    std::lock_guard lock(mutex_);
    for (const ClipInfo& info : bank->catalogue())
      if (known_.emplace(info.name).second) ahead_.push_back({info.name, bank});
  }
  wake_.notify_one();
}

std::vector<std::pair<std::string, Clip>> ClipMaker::takeFinished() {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<std::string, Clip>> out;
  out.swap(finished_);
  return out;
}

void ClipMaker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !asked_.empty() || !ahead_.empty(); });
    if (stopping_) return;
    std::deque<Job>& from = asked_.empty() ? ahead_ : asked_;
    Job job = std::move(from.front());
    from.pop_front();
    // Unlocked during synthesis so that callers don't wait for a whole clip.
    lock.unlock();
    Clip clip = job.bank->synthesise(job.name);  // the same samples whichever thread makes them
    job.bank.reset();
    lock.lock();
    finished_.emplace_back(std::move(job.name), std::move(clip));
  }
}

}  // namespace pf
