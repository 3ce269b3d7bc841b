// Delayed calls: methods called by name after seconds of scaled time (held while paused),
// repeating calls, plain callbacks on scaled or real time, their order within a frame, and
// what happens when targets go away or callbacks cancel each other.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/timing/delayed_calls.h"
#include "platform/trace/trace.h"
#include "support/manual_frames.h"

namespace {

std::vector<std::string> events;  // "<what>@<frame>"
const pf::Time* frameClock = nullptr;  // the running test's clock

void note(const std::string& what) { events.push_back(what + "@" + std::to_string(frameClock->frame())); }

struct Pinger : pf::Component {
  std::function<void()> onPing;  // runs inside Ping
  void Ping() {
    note(gameObject().name() + ".Ping");
    if (onPing) onPing();
  }
  void Pong() { note(gameObject().name() + ".Pong"); }
};

/// Not in the registry: nothing can be called on it by name.
struct Stray : pf::Component {};

/// A world on the fixed 60 Hz clock. Set-up code runs during frame 0; frames.runTo(f) finishes
/// the current frame (delayed calls, then destructions) and runs every frame up to f.
struct DelayedCallsTest : ::testing::Test {
  pf::ComponentRegistry registry;
  pf::Trace trace;
  pf::Log log;
  pf::Time time;
  pf::DelayedCalls calls{log};
  pf::World world{registry, trace, log};  // after the runner: its destruction still reaches it
  testing_support::ManualFrames frames{time, [this] {
                                         calls.update(time);
                                         world.flushDestroyed();
                                       }};
  std::vector<std::string> logged;
  pf::Object* obj = nullptr;
  Pinger* pinger = nullptr;

  DelayedCallsTest() {
    events.clear();
    frameClock = &time;
    log.setEcho(false);
    log.attachTrace(&trace);
    trace.setSink([this](std::string_view line) {
      if (line.find("\"warning\"") != line.npos || line.find("\"error\"") != line.npos) logged.emplace_back(line);
    });
    registry.add<Pinger>("Pinger").method("Ping", &Pinger::Ping).method("Pong", &Pinger::Pong);
    world.addDestroyListener([this](pf::InstanceId id) { calls.killOwner(id); });
    obj = &world.createObject("P");
    pinger = obj->addComponent<Pinger>();
  }
  std::function<void()> noting(std::string what) {
    return [what] { note(what); };
  }
};

using Events = std::vector<std::string>;

TEST_F(DelayedCallsTest, CallByNameIsHeldAtTimeScaleZeroWhileARealTimeCallbackFires) {
  time.setTimeScale(0);
  calls.invoke(*pinger, "Ping", 0.5f, 0);
  calls.afterSeconds(*obj, 0.5f, noting("scaled"));
  calls.afterRealSeconds(*obj, 0.5f, noting("real"));
  frames.runTo(100);
  EXPECT_EQ(events, (Events{"real@30"}));
  EXPECT_TRUE(calls.isInvoking(*pinger, "Ping"));
  time.setTimeScale(1);  // counts from frame 101
  frames.runTo(200);
  EXPECT_EQ(events, (Events{"real@30", "P.Ping@130", "scaled@130"}));
  EXPECT_FALSE(calls.isInvoking(*pinger, "Ping"));
  EXPECT_EQ(calls.pendingCount(), 0u);
}

struct DelayCase {
  float seconds;
  std::uint64_t frame;  // the frame it fires on when scheduled during frame 0
};

class Delays : public DelayedCallsTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(Delays, EveryKindFiresOnTheFirstFrameItsTicksAreDue) {
  const std::string at = "@" + std::to_string(GetParam().frame);
  calls.invoke(*pinger, "Ping", GetParam().seconds, 0);
  calls.afterSeconds(*obj, GetParam().seconds, noting("scaled"));
  calls.afterRealSeconds(*obj, GetParam().seconds, noting("real"));
  frames.runTo(GetParam().frame - 1);
  EXPECT_TRUE(events.empty());
  frames.runTo(GetParam().frame + 30);
  EXPECT_EQ(events, (Events{"P.Ping" + at, "scaled" + at, "real" + at}));
}

INSTANTIATE_TEST_SUITE_P(DelayedCalls, Delays,
                         ::testing::Values(DelayCase{0.3f, 18}, DelayCase{0.31f, 19}, DelayCase{1.0f / 60, 1},
                                           DelayCase{0, 1}, DelayCase{-2, 1}, DelayCase{2.5f, 150}),
                         [](const auto& info) {
                           return "Case" + std::to_string(info.index) + "OnFrame" + std::to_string(info.param.frame);
                         });

TEST_F(DelayedCallsTest, ScheduledBeforeOrAfterThePassOfAFrameCountsFromTheNextFrame) {
  frames.beginFrame(10);
  calls.invoke(*pinger, "Ping", 0.1f, 0);  // as from a component's update: before the pass
  frames.runTo(10);
  calls.afterSeconds(*obj, 0.1f, noting("after the pass"));
  frames.runTo(30);
  EXPECT_EQ(events, (Events{"P.Ping@16", "after the pass@16"}));
}

TEST_F(DelayedCallsTest, RepeatingCallFiresAfterTheDelayThenEveryRepeatUntilCancelledInsideItself) {
  int fired = 0;
  pinger->onPing = [&] {
    if (++fired == 3) calls.cancel(*pinger, "Ping");
  };
  calls.invoke(*pinger, "Ping", 0.1f, 0.05f);
  frames.runTo(60);
  EXPECT_EQ(events, (Events{"P.Ping@6", "P.Ping@9", "P.Ping@12"}));
  EXPECT_FALSE(calls.isInvoking(*pinger, "Ping"));
}

TEST_F(DelayedCallsTest, RepeatThatIsNotAWholeNumberOfFramesKeepsItsSchedule) {
  // Every 0.025 s from 0 is due at frame ceil(1.5 k): time past each firing counts towards the next.
  calls.invoke(*pinger, "Pong", 0, 0.025f);
  frames.runTo(18);
  EXPECT_EQ(events, (Events{"P.Pong@1", "P.Pong@2", "P.Pong@3", "P.Pong@5", "P.Pong@6", "P.Pong@8", "P.Pong@9",
                            "P.Pong@11", "P.Pong@12", "P.Pong@14", "P.Pong@15", "P.Pong@17", "P.Pong@18"}));
}

TEST_F(DelayedCallsTest, RepeatShorterThanAFrameFiresOnceAFrame) {
  calls.invoke(*pinger, "Pong", 0, 0.001f);
  frames.runTo(3);
  EXPECT_EQ(events, (Events{"P.Pong@1", "P.Pong@2", "P.Pong@3"}));
}

TEST_F(DelayedCallsTest, CallsDueOnTheSameFrameFireInTheOrderTheyWereScheduled) {
  calls.afterSeconds(*obj, 0.1f, noting("a"));
  calls.invoke(*pinger, "Ping", 0.1f, 0);
  calls.afterRealSeconds(*obj, 0.1f, noting("b"));
  calls.invoke(*pinger, "Pong", 0.05f, 0.05f);  // also due on frame 6, scheduled before d
  frames.runTo(2);
  calls.afterSeconds(*obj, 4.0f / 60, noting("d"));  // made later, due on the same frame 6
  frames.runTo(6);
  EXPECT_EQ(events, (Events{"P.Pong@3", "a@6", "P.Ping@6", "b@6", "P.Pong@6", "d@6"}));
}

TEST_F(DelayedCallsTest, CallbackCancelsALaterCallOfItsFrameAndNewCallsWaitForTheNextFrame) {
  std::uint64_t later = 0;
  calls.afterSeconds(*obj, 0.1f, [&] {
    note("first");
    calls.cancel(later);
    calls.afterSeconds(*obj, 0, noting("made inside"));
  });
  later = calls.afterSeconds(*obj, 0.1f, noting("cancelled"));
  frames.runTo(20);
  EXPECT_EQ(events, (Events{"first@6", "made inside@7"}));
}

TEST_F(DelayedCallsTest, CallbackCancellingItselfIsSafe) {
  std::uint64_t self = calls.afterSeconds(*obj, 0.1f, [&] { calls.cancel(self); });
  calls.cancel(self + 1000);  // unknown handles are ignored
  frames.runTo(10);
  EXPECT_EQ(calls.pendingCount(), 0u);
}

struct UnknownCase {
  const char* name;
  bool registered;
  const char* method;
  const char* mentioned;  // the type as the warning names it
};

class UnknownMethods : public DelayedCallsTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownMethods, WarnAtOnceNamingTypeAndMethodAndScheduleNothing) {
  pf::Component* target = GetParam().registered ? static_cast<pf::Component*>(pinger) : obj->addComponent<Stray>();
  calls.invoke(*target, GetParam().method, 0.1f, 0.1f);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(GetParam().method), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find(GetParam().mentioned), std::string::npos) << logged[0];
  EXPECT_FALSE(calls.isInvoking(*target, GetParam().method));
  EXPECT_EQ(calls.pendingCount(), 0u);
  frames.runTo(30);
  EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(DelayedCalls, UnknownMethods,
                         ::testing::Values(UnknownCase{"MissingMethod", true, "Pang", "Pinger"},
                                           UnknownCase{"UnregisteredType", false, "Ping", "Stray"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GoneCase {
  const char* name;
  std::function<void(DelayedCallsTest&)> destroy;
  std::uint64_t frame;  // when the destruction is asked for (before that frame's pass)
};

class TargetGone : public DelayedCallsTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TargetGone, NothingItOwnedFires) {
  calls.invoke(*pinger, "Ping", 0.1f, 0);
  calls.invoke(*pinger, "Pong", 0.1f, 0.1f);
  calls.afterRealSeconds(*pinger, 0.1f, noting("component's callback"));
  calls.afterSeconds(*obj, 0.1f, noting("object's callback"));
  frames.beginFrame(GetParam().frame);
  GetParam().destroy(*this);
  frames.runTo(60);
  EXPECT_TRUE(events.empty()) << events.front();
  EXPECT_EQ(calls.pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    DelayedCalls, TargetGone,
    ::testing::Values(GoneCase{"ObjectDestroyedEarlier", [](DelayedCallsTest& t) { t.world.destroy(*t.obj); }, 3},
                      // Asked for on the frame the calls are due: they must not reach the dying object.
                      GoneCase{"ObjectDestroyedOnTheDueFrame", [](DelayedCallsTest& t) { t.world.destroy(*t.obj); }, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedCallsTest, CancelAllDropsTheCallsByNameButNotPlainCallbacks) {
  calls.invoke(*pinger, "Ping", 0.1f, 0);
  calls.invoke(*pinger, "Pong", 0.2f, 0.1f);
  calls.afterSeconds(*pinger, 0.1f, noting("callback"));
  calls.cancelAll(*pinger);
  EXPECT_FALSE(calls.isInvoking(*pinger, "Pong"));
  frames.runTo(30);
  EXPECT_EQ(events, (Events{"callback@6"}));
}

TEST_F(DelayedCallsTest, AThrowingCallbackIsLoggedAndTheFrameCarriesOn) {
  calls.afterSeconds(*obj, 0.1f, [] { throw std::runtime_error("boom"); });
  calls.invoke(*pinger, "Ping", 0.1f, 0);
  frames.runTo(10);
  EXPECT_EQ(events, (Events{"P.Ping@6"}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

}  // namespace
