// The stand-in mediation ad network on its own: answers come on its worker thread, at the
// simulated times the behaviour gives, in due order; what the behaviour says is what it does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/ads/mediation_network.h"
#include "platform/process/forked.h"
#include "platform/timing/main_thread_executor.h"
#include "support/trace_capture.h"

using namespace pf::ads;

namespace {

/// Records presentations instead of drawing them.
struct FakePresenter : Presenter {
  std::vector<Presentation> shown;
  int takenDown = 0;
  void present(const Presentation& p) override { shown.push_back(p); }
  void takeDown() override { ++takenDown; }
};

class Network : public testing_support::TraceCaptureTest {
 protected:
  Network() { network_.setPresenter(&presenter_); }
  /// Runs the network and the executor to real time `seconds`, frame by 60 Hz frame.
  void until(double seconds) {
    const pf::Ticks end = pf::secondsToTicks(seconds);
    while (now_ < end) {
      now_ = std::min<pf::Ticks>(end, now_ + pf::kTicksPerFrame60);
      network_.advance(now_);
      trace_.writeDeferred();
      executor_.drain();
    }
  }
  /// The ad events of the trace, as "format:event".
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& l : linesOf("ad")) out.push_back(l["format"].get<std::string>() + ":" + l["event"].get<std::string>());
    return out;
  }
  pf::MainThreadExecutor executor_{log_};
  MediationNetwork network_{"mediation", log_, trace_, executor_, 7};
  FakePresenter presenter_;
  pf::Ticks now_ = 0;
};

/// What a full-screen ad told its handlers, and on which thread.
struct Heard {
  std::vector<std::string> events;
  std::thread::id thread;
  void attach(FullScreenAd& ad) {
    auto note = [this](std::string e) {
      events.push_back(std::move(e));
      thread = std::this_thread::get_id();
    };
    ad.handlers.loaded = [note] { note("loaded"); };
    ad.handlers.failedToLoad = [note](const AdError& e) { note("failedToLoad:" + e.message); };
    ad.handlers.opening = [note] { note("opening"); };
    ad.handlers.paid = [note](const AdValue& v) { note("paid:" + std::to_string(v.valueMicros)); };
    ad.handlers.earnedReward = [note](const Reward&) { note("earned"); };
    ad.handlers.closed = [note] { note("closed"); };
    ad.handlers.failedToShow = [note](const AdError& e) { note("failedToShow:" + e.message); };
  }
};

}  // namespace

TEST_F(Network, ALoadAnswersOnTheWorkerThreadAfterItsLatency) {
  auto ad = network_.createRewarded("unit");
  Heard heard;
  heard.attach(*ad);
  ad->load();
  until(0.49);
  EXPECT_TRUE(heard.events.empty());
  EXPECT_FALSE(ad->isLoaded());
  until(0.5);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_NE(heard.thread, std::this_thread::get_id()) << "answers come on the network's own thread";
  EXPECT_EQ(events(), (std::vector<std::string>{"rewarded:request", "rewarded:loaded"}));
}

TEST_F(Network, NoFillAForcedFailureAndANeverAnsweringLoad) {
  network_.setFill(AdFormat::Interstitial, false);
  auto noFill = network_.createInterstitial("a");
  Heard a;
  a.attach(*noFill);
  noFill->load();
  network_.setFill(AdFormat::Interstitial, true);
  network_.failNextLoad(AdFormat::Interstitial);
  auto forced = network_.createInterstitial("b");
  Heard b;
  b.attach(*forced);
  forced->load();
  auto next = network_.createInterstitial("c");
  Heard c;
  c.attach(*next);
  next->load();
  network_.setLatency(AdFormat::Interstitial, 1e9);
  auto never = network_.createInterstitial("d");
  Heard d;
  d.attach(*never);
  never->load();
  until(60);
  EXPECT_EQ(a.events, (std::vector<std::string>{"failedToLoad:No fill."})) << "the fill in force when asked";
  ASSERT_EQ(b.events.size(), 1u);
  EXPECT_TRUE(b.events[0].starts_with("failedToLoad:"));
  EXPECT_EQ(c.events, (std::vector<std::string>{"loaded"})) << "fail-next fails one load only";
  EXPECT_TRUE(d.events.empty());
}

TEST_F(Network, TheStaticUnitMakesAStaticInterstitial) {
  NetworkBehaviour b;
  b.format(AdFormat::InterstitialStatic).unitId = "static-unit";
  network_.setBehaviour(b);
  EXPECT_EQ(network_.createInterstitial("static-unit")->format(), AdFormat::InterstitialStatic);
  EXPECT_EQ(network_.createInterstitial("other")->format(), AdFormat::Interstitial);
}

namespace {
struct OrderCase {
  const char* name;
  RewardOrder order;
  double closeAt;  // seconds after the show
  std::vector<std::string> expected;
};
class RewardOrders : public Network, public ::testing::WithParamInterface<OrderCase> {};
}  // namespace

TEST_P(RewardOrders, WatchedOrLeftEarly) {
  const OrderCase& c = GetParam();
  network_.setRewardOrder(c.order);
  auto ad = network_.createRewarded("unit");
  Heard heard;
  heard.attach(*ad);
  ad->load();
  until(1);
  ad->show();
  until(1 + 1.0 / 60);
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0].rewardAfterSeconds, 5);
  EXPECT_TRUE(network_.closeAvailable(now_)) << "a rewarded ad may be left at once";
  until(1 + c.closeAt);
  ASSERT_TRUE(network_.closeOnScreen(now_));
  EXPECT_EQ(presenter_.takenDown, 1);
  until(1 + c.closeAt + 0.1);
  std::vector<std::string> expected{"loaded", "opening", "paid:1500"};
  for (const auto& e : c.expected) expected.push_back(e);
  EXPECT_EQ(heard.events, expected);
  EXPECT_FALSE(ad->isLoaded()) << "a shown ad shows once";
}

INSTANTIATE_TEST_SUITE_P(
    Network, RewardOrders,
    ::testing::Values(OrderCase{"EarnedThenClosed", RewardOrder::EarnedFirst, 6, {"earned", "closed"}},
                      OrderCase{"ClosedThenEarned", RewardOrder::ClosedFirst, 6, {"closed", "earned"}},
                      OrderCase{"LeftEarlyEarnsNothing", RewardOrder::EarnedFirst, 2, {"closed"}},
                      OrderCase{"LeftEarlyEarnsNothingEitherOrder", RewardOrder::ClosedFirst, 2, {"closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Network, ShowsThatCannotBeServedFail) {
  auto notLoaded = network_.createInterstitial("a");
  Heard a;
  a.attach(*notLoaded);
  notLoaded->show();
  auto twice = network_.createInterstitial("b");
  Heard b;
  b.attach(*twice);
  twice->load();
  until(1);
  twice->show();
  twice->show();
  until(1.1);
  ASSERT_EQ(a.events.size(), 1u);
  EXPECT_TRUE(a.events[0].starts_with("failedToShow:"));
  ASSERT_EQ(b.events.size(), 4u);
  EXPECT_EQ(b.events[1], "opening");
  EXPECT_TRUE(b.events[3].starts_with("failedToShow:")) << "a full-screen ad shows once";
  EXPECT_EQ(presenter_.shown.size(), 1u);
}

TEST_F(Network, ADestroyedAdHearsNothingMore) {
  auto ad = network_.createInterstitial("a");
  Heard heard;
  heard.attach(*ad);
  ad->load();
  ad->destroy();
  until(1);
  EXPECT_TRUE(heard.events.empty());
}

TEST_F(Network, InitialisationAnswersAsTold) {
  std::vector<std::string> answers;
  auto done = [&](const InitializationStatus* s) { answers.push_back(s ? std::to_string(s->adapters.size()) : "null"); };
  network_.initialize(done);
  network_.setInitAnswer(InitAnswer::Fail);
  network_.initialize(done);
  network_.setInitAnswer(InitAnswer::Hang);
  network_.initialize(done);
  until(10);
  EXPECT_EQ(answers, (std::vector<std::string>{"1", "null"})) << "a hanging initialisation never answers";
}

TEST_F(Network, ConsentRequiredShowsTheFormAndItsCloseAnswers) {
  network_.setConsentAnswer(ConsentAnswer::Required);
  std::vector<std::string> steps;
  network_.requestConsentInfoUpdate({}, [&](const AdError* e) { steps.push_back(e ? "update-error" : "updated"); });
  until(0.5);
  EXPECT_TRUE(network_.isConsentFormAvailable());
  EXPECT_EQ(network_.consentStatus(), ConsentStatus::Required);
  network_.showConsentForm([&](const AdError* e) { steps.push_back(e ? "form-error" : "dismissed"); });
  until(0.6);
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0].kind, Presentation::Kind::ConsentForm);
  network_.closeOnScreen(now_);
  until(0.7);
  EXPECT_EQ(steps, (std::vector<std::string>{"updated", "dismissed"}));

  network_.setConsentAnswer(ConsentAnswer::Error);
  network_.requestConsentInfoUpdate({}, [&](const AdError* e) { steps.push_back(e ? "update-error" : "updated"); });
  until(1.2);
  EXPECT_EQ(steps.back(), "update-error");
}

TEST_F(Network, TheSameSeedGivesTheSameRandomAnswers) {
  auto run = [&](std::uint64_t seed) {
    pf::MainThreadExecutor executor(log_);
    MediationNetwork network("mediation", log_, trace_, executor, seed);
    NetworkBehaviour b;
    b.format(AdFormat::Rewarded).loadFailureRate = 0.5;
    network.setBehaviour(b);
    std::vector<int> outcome;
    std::vector<std::shared_ptr<FullScreenAd>> ads;
    for (int i = 0; i < 40; ++i) {
      auto ad = network.createRewarded("unit");
      ad->handlers.loaded = [&outcome, i] { outcome.push_back(i); };
      ad->handlers.failedToLoad = [&outcome, i](const AdError&) { outcome.push_back(-i - 1); };
      ad->load();
      ads.push_back(ad);
    }
    network.advance(pf::secondsToTicks(1));
    return outcome;
  };
  const auto first = run(3);
  EXPECT_EQ(first, run(3));
  EXPECT_EQ(first.size(), 40u);
  EXPECT_NE(std::count_if(first.begin(), first.end(), [](int v) { return v < 0; }), 0);
  EXPECT_NE(std::count_if(first.begin(), first.end(), [](int v) { return v >= 0; }), 0);
}

namespace {
struct FileCase {
  const char* name;
  const char* text;
  const char* error;  // a part of the expected error line, or "" for none
};
class BehaviourFile : public testing_support::TraceCaptureTest, public ::testing::WithParamInterface<FileCase> {};
}  // namespace

TEST_P(BehaviourFile, BadEntriesNameTheirKeyAndKeepTheirDefault) {
  const FileCase& c = GetParam();
  const NetworkBehaviour b = parseNetworkBehaviour(c.text, "ads/mediation.json", log_);
  const auto errors = logs("error");
  if (*c.error == 0) {
    EXPECT_TRUE(errors.empty()) << errors.front();
  } else {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ads/mediation.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_EQ(b.format(AdFormat::Rewarded).latencySeconds, 0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Network, BehaviourFile,
    ::testing::Values(
        FileCase{"Good", R"({"formats": {"rewarded": {"latency": 0.5, "fill": false}}, "init": "hang"})", ""},
        FileCase{"NotJson", "{", "not JSON"},
        FileCase{"NotAnObject", "[]", "one JSON object"},
        FileCase{"UnknownFormat", R"({"formats": {"video": {}}})", "formats.video"},
        FileCase{"BadLatency", R"({"formats": {"rewarded": {"latency": -1}}})", "formats.rewarded.latency"},
        FileCase{"BadRate", R"({"formats": {"rewarded": {"loadFailureRate": 2}}})", "formats.rewarded.loadFailureRate"},
        FileCase{"BadInit", R"({"init": "maybe"})", "'init'"},
        FileCase{"HugeNumber", R"({"formats": {"rewarded": {"latency": 1e400}}})", "mediation.json"},
        FileCase{"BadLabel", R"({"screens": {"rewarded": [{"text": "x", "color": "red"}]}})", "screens.rewarded[0].color"}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy of the process (as the level solver makes by the hundred) has no worker of its own
// until the network starts one; without it, the copy's first frame with a request waits for
// ever.
TEST_F(Network, ACopyOfTheProcessAnswersOnAWorkerOfItsOwn) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer does not follow a copy of a process that has threads";
#endif
  // As in the solver, the copy is made from a network at work for a while: its worker has
  // answered once and waits for the next frame.
  auto ad = network_.createRewarded("unit");
  Heard heard;
  heard.attach(*ad);
  ad->load();
  until(0.6);
  ASSERT_EQ(heard.events, (std::vector<std::string>{"loaded"}));
  std::fflush(nullptr);
  const int copy = pf::forked::copyProcess();
  if (copy == 0) {
    alarm(20);  // a copy left waiting ends instead of holding the test
    auto again = network_.createRewarded("unit");
    Heard heardAgain;
    heardAgain.attach(*again);
    again->load();
    until(1.2);
    pf::forked::exitNow(heardAgain.events == std::vector<std::string>{"loaded"} &&
                                heardAgain.thread != std::this_thread::get_id()
                            ? 0
                            : 1);
  }
  ASSERT_GT(copy, 0);
  EXPECT_EQ(pf::forked::waitCopy(copy), 0);
  // The original's own worker is untouched by the copy.
  auto later = network_.createRewarded("unit");
  Heard heardLater;
  heardLater.attach(*later);
  later->load();
  until(1.2);
  EXPECT_EQ(heardLater.events, (std::vector<std::string>{"loaded"}));
}

// The solver's pattern: copies made by the hundred, each making copies of its own at once or
// right after a frame of work. A copy made while a worker is inside the allocator (a worker just
// started, or answering) would find the allocator locked for good under the sanitizers, whose
// allocators have no guard around a copy: every copy here must answer and end.
TEST_F(Network, CopiesOfCopiesMadeAtOnceOrRightAfterWorkAllAnswer) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer does not follow a copy of a process that has threads";
#endif
  constexpr int kGenerations = 5;
  auto ad = network_.createRewarded("unit");
  Heard heard;
  heard.attach(*ad);
  ad->load();
  until(0.6);
  ASSERT_EQ(heard.events, (std::vector<std::string>{"loaded"}));
  // A copy at `generation`: at once a copy of its own, then a load answered, then another copy.
  // Its exit status is 0 when it and every copy under it heard their loads.
  auto copyAndWork = [this](auto& self, int generation) -> int {
    std::fflush(nullptr);
    const int copy = pf::forked::copyProcess();
    if (copy < 0) return -1;
    if (copy > 0) return pf::forked::waitCopy(copy);
    alarm(60);  // a copy left waiting ends instead of holding the test
    int status = generation + 1 < kGenerations ? self(self, generation + 1) : 0;
    auto again = network_.createRewarded("unit");
    Heard heardAgain;
    heardAgain.attach(*again);
    again->load();
    until(pf::ticksToSeconds(now_) + 0.6);
    if (heardAgain.events != std::vector<std::string>{"loaded"}) status = 1;
    if (status == 0 && generation + 1 < kGenerations) status = self(self, generation + 1);
    pf::forked::exitNow(status);
  };
  EXPECT_EQ(copyAndWork(copyAndWork, 0), 0);
}
