#pragma once
// Synthesises clips of a sound bank on a thread of its own, so that no frame waits for one (a
// music loop takes tens of milliseconds). Clips asked for are made first, in the order asked; the
// rest of the catalogue may be queued behind them to be ready before it is needed. Each job
// carries the bank it is made from, a copy the maker's thread only reads: the game may go on
// registering recipes in its own bank meanwhile. Finished clips are collected by the thread that
// owns the maker.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/sound_bank.h"

namespace pf {

class ClipMaker {
 public:
  using Bank = std::shared_ptr<const SoundBank>;

  ClipMaker();
  /// Waits for the clip being made, if any; the queue is dropped.
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  /// Asks for a clip of `bank`: made next (after the one being made), unless already made or
  /// asked for.
  void request(std::string_view name, const Bank& bank);
  /// Queues every clip of `bank` not yet asked for behind what is.
  void queueCatalogue(const Bank& bank);
  /// The clips finished since the last call, in the order they were finished.
  std::vector<std::pair<std::string, Clip>> takeFinished();

 private:
  struct Job {
    std::string name;
    Bank bank;
  };
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> asked_;  // made first, oldest first
  std::deque<Job> ahead_;  // made when nothing is asked for
  std::set<std::string, std::less<>> known_;  // asked for, queued, being made or made
  std::vector<std::pair<std::string, Clip>> finished_;
  bool stopping_ = false;
  std::thread worker_;  // last: it starts once everything above is ready
};

}  // namespace pf
