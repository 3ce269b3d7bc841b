// The stand-in backup network's placement interface: initialisation with a game identifier,
// loads and shows by placement, and the completion state of a rewarded show in either reward
// order; every answer on the network's worker thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ads/backup_network.h"
#include "platform/ads/mediation_network.h"
#include "platform/timing/main_thread_executor.h"
#include "support/trace_capture.h"

using namespace pf::ads;

namespace {

// Drives the placement interface of BackupNetwork, which sits on a MediationNetwork, and records
// the answers of its listener as lines of text. The fixture keeps its own clock: `until` moves it
// in frame steps, and at each step advances the network, writes the deferred trace and drains the
// executor. A test therefore makes a request, runs the clock and then reads the answers.
// FakePresenter only counts what is presented, so the rewarded test ends the show itself with
// closeOnScreen.
struct FakePresenter : Presenter {
  int shown = 0;
  void present(const Presentation&) override { ++shown; }
  void takeDown() override {}
};

class Backup : public testing_support::TraceCaptureTest {
 protected:
  Backup() {
    inner_.setPresenter(&presenter_);
    listener_->initializationComplete = [this] { note("init"); };
    listener_->initializationFailed = [this](BackupError e, const std::string&) {
      note(std::string("initFailed:") + backupErrorName(e));
    };
    listener_->adLoaded = [this](const std::string& p) { note("loaded:" + p); };
    listener_->loadFailed = [this](const std::string& p, BackupError e, const std::string&) {
      note("loadFailed:" + p + ":" + backupErrorName(e));
    };
    listener_->showFailed = [this](const std::string& p, BackupError e, const std::string&) {
      note("showFailed:" + p + ":" + backupErrorName(e));
    };
    listener_->showStarted = [this](const std::string& p) { note("started:" + p); };
    listener_->showComplete = [this](const std::string& p, BackupCompletion c) {
      note("complete:" + p + (c == BackupCompletion::Completed ? ":completed" : ":skipped"));
    };
  }
  void note(std::string e) {
    heard_.push_back(std::move(e));
    // Latches: one answer from a thread other than the one that built the fixture is enough to
    // keep it true.
    offMain_ = offMain_ || std::this_thread::get_id() != main_;
  }
  void until(double seconds) {
    // `seconds` is a point on the clock that starts at 0 with the fixture, not a duration:
    // until(2) after until(1) runs one more second. The last step is cut to land exactly on the
    // end, and a point already passed does nothing.
    const pf::Ticks end = pf::secondsToTicks(seconds);
    while (now_ < end) {
      now_ = std::min<pf::Ticks>(end, now_ + pf::kTicksPerFrame60);
      inner_.advance(now_);
      trace_.writeDeferred();
      executor_.drain();
    }
  }
  void initialised() {
    backup_.initialize("1234567", true, listener_);
    until(1);
    ASSERT_TRUE(backup_.isInitialized());
  }

  // Declaration order matters: `inner_` is built with the executor and `backup_` with `inner_`, so
  // each must come after what it uses.
  pf::MainThreadExecutor executor_{log_};
  MediationNetwork inner_{"backup", log_, trace_, executor_, 3};
  BackupNetwork backup_{inner_};
  FakePresenter presenter_;
  std::shared_ptr<BackupListener> listener_ = std::make_shared<BackupListener>();
  std::vector<std::string> heard_;
  std::thread::id main_ = std::this_thread::get_id();
  bool offMain_ = false;
  pf::Ticks now_ = 0;
};

}  // namespace

TEST_F(Backup, AnEmptyGameIdentifierFailsItsInitialisation) {
  backup_.initialize("", false, listener_);
  until(1);
  EXPECT_FALSE(backup_.isInitialized());
  EXPECT_EQ(heard_, std::vector<std::string>{"initFailed:INVALID_ARGUMENT"});
}

TEST_F(Backup, PlacementsAreInterstitialOrRewarded) {
  EXPECT_EQ(backup_.formatOf("Android_Interstitial"), AdFormat::Interstitial);
  EXPECT_EQ(backup_.formatOf("Android_Rewarded"), AdFormat::Rewarded);
  // The suffix shows that the format does not depend on the placement's name ending in the word.
  EXPECT_EQ(backup_.formatOf("iOS_Rewarded_2"), AdFormat::Rewarded);
}

TEST_F(Backup, ALoadBeforeInitialisationFails) {
  backup_.load("Android_Interstitial", listener_);
  until(1);
  EXPECT_EQ(heard_, std::vector<std::string>{"loadFailed:Android_Interstitial:NOT_INITIALIZED"});
}

TEST_F(Backup, AShowWithNothingLoadedFailsNotReady) {
  initialised();
  backup_.show("Android_Rewarded", listener_);
  until(2);
  // The first entry is the "init" from `initialised`, the second the answer to the show.
  ASSERT_EQ(heard_.size(), 2u);
  EXPECT_EQ(heard_[1], "showFailed:Android_Rewarded:NOT_READY");
  EXPECT_EQ(presenter_.shown, 0);
}

namespace {
struct CompletionCase {
  RewardOrder order;
  double closeAt;  // seconds after the show
  const char* expected;
};
class BackupCompletionOf : public Backup, public ::testing::WithParamInterface<CompletionCase> {};
}  // namespace

TEST_P(BackupCompletionOf, ARewardedShow) {
  const CompletionCase& c = GetParam();
  inner_.setRewardOrder(c.order);
  initialised();
  backup_.load("Android_Rewarded", listener_);
  until(2);
  backup_.show("Android_Rewarded", listener_);
  until(2.1);
  ASSERT_EQ(presenter_.shown, 1);
  // The close comes closeAt seconds after 2.1: at 8.1 for 6 and at 3.1 for 1. The clock then runs
  // to 9 or 4, leaving 0.9 s for the answers.
  until(2.1 + c.closeAt);
  inner_.closeOnScreen(now_);
  until(3 + c.closeAt);
  ASSERT_FALSE(heard_.empty());
  EXPECT_EQ(heard_.back(), std::string("complete:Android_Rewarded:") + c.expected);
  EXPECT_TRUE(offMain_) << "answers come on the network's thread";
}

// How long the ad stays open decides the outcome, and the reward order must not: closing after 6 s
// completes and after 1 s skips, in both orders.
INSTANTIATE_TEST_SUITE_P(Orders, BackupCompletionOf,
                         ::testing::Values(CompletionCase{RewardOrder::EarnedFirst, 6, "completed"},
                                           CompletionCase{RewardOrder::ClosedFirst, 6, "completed"},
                                           CompletionCase{RewardOrder::EarnedFirst, 1, "skipped"},
                                           CompletionCase{RewardOrder::ClosedFirst, 1, "skipped"}));
