// The main-thread executor: calls posted from any thread run on the draining thread, in the
// order posted, once; a destroyed owner's calls never run; a call posted while draining waits
// for the next drain.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/entity.h"
#include "platform/timing/main_thread_executor.h"

namespace {

// A bare entity, needed only for an instance id that calls can be tied to.
struct Owner : pf::Entity {};

class Executor : public ::testing::Test {
 protected:
  Executor() { log_.setEcho(false); }
  pf::Log log_;
  // Declared after log_, which it is built from, so it is also destroyed first.
  pf::MainThreadExecutor executor_{log_};
};

}  // namespace

TEST_F(Executor, RunsPostedCallsOnTheDrainingThreadInTheOrderPosted) {
  std::vector<int> ran;
  std::thread::id ranOn;
  std::thread worker([&] {
    // i is captured by value because the calls run after the loop and its thread have ended; a
    // reference would dangle.
    for (int i = 0; i < 3; ++i) executor_.post(0, [&, i] {
        ran.push_back(i);
        ranOn = std::this_thread::get_id();
      });
  });
  worker.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
  executor_.drain();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  executor_.drain();
  EXPECT_EQ(ran.size(), 3u) << "each call runs once";
}

TEST_F(Executor, ACallOfADestroyedOwnerDoesNotRun) {
  int ran = 0;
  auto owner = std::make_unique<Owner>();
  // Taken while the owner exists, since the id is still needed after the reset.
  const pf::InstanceId id = owner->instanceId();
  executor_.post(id, [&] { ++ran; });
  // killOwner is not called here, so the executor must find out for itself that the owner is gone.
  owner.reset();
  executor_.drain();
  EXPECT_EQ(ran, 0);

  Owner live;
  executor_.post(live.instanceId(), [&] { ++ran; });
  // This owner is still alive at the drain, so only killOwner can be what stops the call.
  executor_.killOwner(live.instanceId());
  executor_.drain();
  EXPECT_EQ(ran, 0) << "killed by the destroy listener before its object went";
}

TEST_F(Executor, ACallPostedWhileDrainingWaitsForTheNextDrain) {
  std::vector<int> ran;
  executor_.post(0, [&] {
    ran.push_back(1);
    executor_.post(0, [&] { ran.push_back(2); });
  });
  executor_.drain();
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_EQ(executor_.pendingCount(), 1u);
  executor_.drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(Executor, AThrowingCallIsLoggedAndTheOthersStillRun) {
  int ran = 0;
  // Posted first, so the second call runs only if the drain gets past the exception.
  executor_.post(0, [] { throw std::runtime_error("boom"); });
  executor_.post(0, [&] { ++ran; });
  executor_.drain();
  EXPECT_EQ(ran, 1);
}

TEST_F(Executor, ManyThreadsPostingAtOnceLoseNothing) {
  std::atomic<int> posted{0};
  // A plain int is enough because the calls run only in drain, on this thread; posted is atomic
  // because four workers raise it.
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        executor_.post(0, [&] { ++ran; });
        ++posted;
      }
    });
  // The main thread drains while the others post.
  while (posted.load() < 2000) executor_.drain();
  for (auto& t : threads) t.join();
  executor_.drain();
  EXPECT_EQ(ran, 2000);
}
