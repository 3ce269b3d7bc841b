// Timed routines: what each wait counts (scaled time stands still at time scale 0, real time
// runs on), the frame a routine first runs and resumes on, and stopping with the owner without
// ever being resumed again, also when the routine itself destroys or disables its owner.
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
#include "platform/timing/routine.h"
#include "platform/timing/routines.h"
#include "platform/trace/trace.h"
#include "support/manual_frames.h"
#include "support/test_engine.h"

namespace {

// Runs coroutines against a clock moved by hand and records what they do in this list, so that a
// whole run is checked at once, order included. A routine begins inside start(), runs to its first
// co_await, and is taken up again by the runner's update, which comes once a frame before
// destroyed objects are flushed. A guard held in a routine notes when its frame goes away. The
// fixture empties the list and sets the clock pointer for each test. The last test checks timings
// through the whole engine instead.
std::vector<std::string> events;  // "<what>@<frame>"
// Null until a RoutineTest is built, and note() reads through it unchecked, so only code running
// under that fixture may call note().
const pf::Time* frameClock = nullptr;  // the running test's clock

void note(const std::string& what) { events.push_back(what + "@" + std::to_string(frameClock->frame())); }

struct Owner : pf::Component {};

/// Lives in a routine's frame: notes when the frame is freed.
struct FrameGuard {
  ~FrameGuard() { note("freed"); }
};

// The wait is taken by value because a coroutine keeps its parameters in its frame; a reference
// could dangle once the caller has returned. A routine that ends by itself notes "resumed" and
// then "freed"; one stopped during the wait notes only "freed".
template <class Wait>
pf::Routine waitOnce(Wait wait) {
  FrameGuard guard;
  note("began");
  co_await wait;
  note("resumed");
}

pf::Routine neverWaits() {
  FrameGuard guard;
  note("began");
  // Without a co_await in the body, this statement is what makes the function a coroutine.
  co_return;
}

/// A world on the fixed 60 Hz clock. Set-up code runs during frame 0; frames.runTo(f) finishes
/// the current frame (routines, then destructions) and runs every frame up to f.
struct RoutineTest : ::testing::Test {
  pf::ComponentRegistry registry;
  pf::Trace trace;
  pf::Log log;
  // Declared before the runner and the world, so it is destroyed after them. A routine still
  // waiting when a test ends is freed during their destruction, and its guard reads this clock
  // once more.
  pf::Time time;
  pf::Routines routines{log};
  pf::World world{registry, trace, log};  // after the runner: its destruction still reaches it
  // The order matters: routines run first, so one that destroys its owner reaches its next wait
  // and is then freed by the flush of the same frame.
  testing_support::ManualFrames frames{time, [this] {
                                         routines.update(time);
                                         world.flushDestroyed();
                                       }};
  std::vector<std::string> logged;
  pf::Object* obj = nullptr;
  Owner* owner = nullptr;

  RoutineTest() {
    events.clear();
    frameClock = &time;
    log.setEcho(false);
    log.attachTrace(&trace);
    // Keeps only trace lines holding the quoted word "warning" or "error", so the tests can count
    // complaints without seeing ordinary messages.
    trace.setSink([this](std::string_view line) {
      if (line.find("\"warning\"") != line.npos || line.find("\"error\"") != line.npos) logged.emplace_back(line);
    });
    // As the engine does: routines stop when their component dies or stops being live.
    world.addDestroyListener([this](pf::InstanceId id) { routines.stopOwner(id); });
    world.addDisableListener([this](pf::Component& c) { routines.stopOwner(c.instanceId()); });
    obj = &world.createObject("O");
    owner = obj->addComponent<Owner>();
  }
};

using Events = std::vector<std::string>;

struct WaitCase {
  const char* name;
  // A function and not a ready routine, because the list of cases is built before any fixture, and
  // so before there is a clock for note() to read.
  std::function<pf::Routine()> make;
  float timeScale;
  std::uint64_t resumesOn;  // 0: not by frame 300
};

class Waits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeOnTheFirstFrameTheWaitIsOver) {
  time.setTimeScale(GetParam().timeScale);
  routines.start(*owner, GetParam().make());
  EXPECT_EQ(events, (Events{"began@0"}));
  // 300 frames are 5 seconds, far beyond the longest wait here, so a routine still waiting then is
  // taken to be held.
  frames.runTo(300);
  if (GetParam().resumesOn == 0) {
    EXPECT_EQ(events, (Events{"began@0"}));
    EXPECT_EQ(routines.count(), 1u);
  } else {
    const std::string at = "@" + std::to_string(GetParam().resumesOn);
    EXPECT_EQ(events, (Events{"began@0", "resumed" + at, "freed" + at}));
    EXPECT_EQ(routines.count(), 0u);
  }
}

// At 60 frames a second, 0.3 s is 18 frames, 36 at half speed, and 0.75 s is 45. At time scale 0
// scaled seconds never pass, while real seconds, the next frame and a wait of zero seconds still
// come.
INSTANTIATE_TEST_SUITE_P(
    Routines, Waits,
    ::testing::Values(WaitCase{"Seconds", [] { return waitOnce(pf::WaitSeconds{0.3f}); }, 1, 18},
                      WaitCase{"SecondsHeldAtTimeScaleZero", [] { return waitOnce(pf::WaitSeconds{0.3f}); }, 0, 0},
                      WaitCase{"SecondsAtHalfSpeed", [] { return waitOnce(pf::WaitSeconds{0.3f}); }, 0.5f, 36},
                      WaitCase{"RealSecondsRunOnAtTimeScaleZero", [] { return waitOnce(pf::WaitRealSeconds{0.75f}); },
                               0, 45},
                      WaitCase{"NextFrame", [] { return waitOnce(pf::NextFrame{}); }, 0, 1},
                      WaitCase{"ZeroSecondsIsTheNextFrame", [] { return waitOnce(pf::WaitSeconds{0}); }, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ARoutineThatNeverWaitsRunsAndIsGoneBeforeStartReturns) {
  // The id is non-zero although the routine is already over, since 0 is what a refused start
  // returns.
  pf::RoutineId id = routines.start(*owner, neverWaits());
  EXPECT_NE(id, 0u);
  EXPECT_EQ(events, (Events{"began@0", "freed@0"}));
  EXPECT_EQ(routines.count(), 0u);
  routines.stop(id);  // harmless
}

pf::Routine steps() {
  co_await pf::WaitSeconds{0.1f};
  note("scaled");
  co_await pf::WaitRealSeconds{0.1f};
  note("real");
  co_await pf::NextFrame{};
  note("next");
}

// The 0.1 s waits take 6 frames each: scaled time from frame 0 to 6, real time from 6 to 12, then
// one frame more. Were the waits counted from the start, "real" would also fall on frame 6.
TEST_F(RoutineTest, EachWaitCountsFromTheFrameItBegan) {
  routines.start(*owner, steps());
  frames.runTo(30);
  EXPECT_EQ(events, (Events{"scaled@6", "real@12", "next@13"}));
}

pf::Routine startsAnother(pf::Routines& routines, Owner& owner) {
  co_await pf::NextFrame{};
  note("outer");
  routines.start(owner, waitOnce(pf::NextFrame{}));
  co_await pf::NextFrame{};
  note("outer again");
}

// The inner routine runs to its wait at once, during frame 1, but the same pass does not resume
// it. In frame 2 the outer one comes first, as it was started first.
TEST_F(RoutineTest, RoutineStartedDuringThePassWaitingNextFrameResumesOnTheNextFrame) {
  routines.start(*owner, startsAnother(routines, *owner));
  frames.runTo(5);
  EXPECT_EQ(events, (Events{"outer@1", "began@1", "outer again@2", "resumed@2", "freed@2"}));
}

// beginFrame opens frame 7 without its pass, so the first routine is already waiting when that
// pass runs and must sit it out. The second starts after the pass, and its wait of one frame's
// length also ends on frame 8.
TEST_F(RoutineTest, RoutineStartedBeforeOrAfterThePassOfAFrameResumesOnTheNextFrame) {
  frames.beginFrame(7);
  routines.start(*owner, waitOnce(pf::NextFrame{}));  // as from a component's update
  frames.runTo(7);
  routines.start(*owner, waitOnce(pf::WaitSeconds{1.0f / 60}));  // after the pass
  frames.runTo(10);
  EXPECT_EQ(events, (Events{"began@7", "began@7", "resumed@8", "freed@8", "resumed@8", "freed@8"}));
}

struct StopCase {
  const char* name;
  std::function<void(RoutineTest&, pf::RoutineId)> stop;
  std::uint64_t freedOn;  // the routine is stopped after the pass of frame 5
};

class Stopping : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

// Left alone, the wait of 0.2 s would end on frame 12. Running on to frame 60 would therefore show
// a "resumed" if stopping had failed.
TEST_P(Stopping, FreesTheFrameWithoutResuming) {
  pf::RoutineId id = routines.start(*owner, waitOnce(pf::WaitSeconds{0.2f}));
  frames.runTo(5);
  GetParam().stop(*this, id);
  frames.runTo(60);
  EXPECT_EQ(events, (Events{"began@0", "freed@" + std::to_string(GetParam().freedOn)}));
  EXPECT_EQ(routines.count(), 0u);
}

// Stopping, disabling and deactivating free the frame at once, on frame 5. Destroying only takes
// effect at the flush, and that of frame 5 has already run, so the frame is freed on 6.
INSTANTIATE_TEST_SUITE_P(
    Routines, Stopping,
    ::testing::Values(
        StopCase{"Stop", [](RoutineTest& t, pf::RoutineId id) { t.routines.stop(id); }, 5},
        StopCase{"StopOwner", [](RoutineTest& t, pf::RoutineId) { t.routines.stopOwner(t.owner->instanceId()); }, 5},
        StopCase{"DisableComponent", [](RoutineTest& t, pf::RoutineId) { t.owner->setEnabled(false); }, 5},
        StopCase{"DeactivateObject", [](RoutineTest& t, pf::RoutineId) { t.obj->setActive(false); }, 5},
        StopCase{"DestroyComponent", [](RoutineTest& t, pf::RoutineId) { t.world.destroy(*t.owner); }, 6},
        StopCase{"DestroyObject", [](RoutineTest& t, pf::RoutineId) { t.world.destroy(*t.obj); }, 6}),
    [](const auto& info) { return std::string(info.param.name); });

pf::Routine destroysItsOwner(pf::World& world, pf::Object& obj) {
  FrameGuard guard;
  co_await pf::NextFrame{};
  // The destruction waits for the end of the frame, so the routine carries on and still notes
  // "asked".
  world.destroy(obj);
  note("asked");
  co_await pf::NextFrame{};
  note("resumed after its owner was destroyed");
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnerIsFreedAtTheEndOfTheFrame) {
  routines.start(*owner, destroysItsOwner(world, *obj));
  frames.runTo(10);
  EXPECT_EQ(events, (Events{"asked@1", "freed@1"}));
}

pf::Routine disablesItsOwner(Owner& owner) {
  FrameGuard guard;
  co_await pf::NextFrame{};
  owner.setEnabled(false);  // stops this very routine while it runs
  note("ran on to its wait");
  co_await pf::NextFrame{};
  note("resumed after being stopped");
}

// A coroutine may only be destroyed while suspended, so a stop that comes from inside it has to
// wait until it reaches its next co_await.
TEST_F(RoutineTest, RoutineDisablingItsOwnerRunsOnToItsWaitThenIsFreed) {
  routines.start(*owner, disablesItsOwner(*owner));
  frames.runTo(10);
  EXPECT_EQ(events, (Events{"ran on to its wait@1", "freed@1"}));
  EXPECT_EQ(routines.count(), 0u);
}

// The id is taken by reference because the victim is started after this routine; the value is read
// on frame 1, when it has been filled in.
pf::Routine stopsAnother(pf::Routines& routines, const pf::RoutineId& victim) {
  co_await pf::NextFrame{};
  routines.stop(victim);
  note("stopped it");
}

TEST_F(RoutineTest, StoppedByAnEarlierRoutineOfTheSameFrameIsNotResumed) {
  pf::RoutineId victim = 0;
  routines.start(*owner, stopsAnother(routines, victim));
  victim = routines.start(*owner, waitOnce(pf::NextFrame{}));
  frames.runTo(5);
  // "freed" comes before "stopped it": stop() frees a waiting routine before it returns.
  EXPECT_EQ(events, (Events{"began@0", "freed@1", "stopped it@1"}));
}

pf::Routine throwsAfterAWait() {
  FrameGuard guard;
  co_await pf::NextFrame{};
  throw std::runtime_error("lost the board");
}

// The throw unwinds the routine, so its guard notes "freed" before the second routine resumes in
// the same pass. The log line must carry the exception's own text.
TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged) {
  routines.start(*owner, throwsAfterAWait());
  routines.start(*owner, waitOnce(pf::NextFrame{}));
  frames.runTo(5);
  EXPECT_EQ(events, (Events{"began@0", "freed@1", "resumed@1", "freed@1"}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("lost the board"), std::string::npos) << logged[0];
  EXPECT_EQ(routines.count(), 0u);
}

// The routine object is made, but its body never begins. Its guard is therefore never built, and
// the list holds not even a "freed".
TEST_F(RoutineTest, StartOnAnInactiveObjectWarnsAndRunsNothing) {
  obj->setActive(false);
  EXPECT_EQ(routines.start(*owner, waitOnce(pf::NextFrame{})), 0u);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(logged.size(), 1u);
  EXPECT_EQ(routines.count(), 0u);
}

// --- in the engine's frame --------------------------------------------------------------------

/// From its start(): a call by name after 0.3 s of scaled time and a routine that waits 0.75 s
/// of real time.
struct WinTrigger : pf::Component {
  // Frame numbers, with 0 standing for "never happened"; the waits are long enough that neither
  // can truly end on frame 0.
  std::uint64_t pinged = 0, won = 0;
  void onStart() override {
    invoke("Ping", 0.3f);
    startRoutine(winTrigger());
  }
  void Ping() { pinged = pf::time().frame(); }
  pf::Routine winTrigger() {
    co_await pf::WaitRealSeconds{0.75f};
    won = pf::time().frame();
  }
};

struct WinTriggerCase {
  const char* name;
  float timeScale;
  bool disableOnFrame10;
  std::uint64_t pinged, won;  // frames; 0: never
};

class ThroughTheEngine : public ::testing::TestWithParam<WinTriggerCase> {};

TEST_P(ThroughTheEngine, ComponentCallsAndRoutinesKeepTheirFrames) {
  testing_support::TestEngine game{testing_support::TestEngineOptions{}};
  // onStart calls "Ping" by its name, so the name is tied to the method before the component is
  // added.
  game.engine().registry().add<WinTrigger>("WinTrigger").method("Ping", &WinTrigger::Ping);
  auto* c = game.engine().world().createObject("Trigger").addComponent<WinTrigger>();
  game.engine().time().setTimeScale(GetParam().timeScale);
  game.frames(11);  // frames 0..10
  if (GetParam().disableOnFrame10) c->setEnabled(false);
  // Runs frames 11 to 110, well past 18 and 45, so a 0 left in a field means the call never came.
  game.frames(100);
  EXPECT_EQ(c->pinged, GetParam().pinged);
  EXPECT_EQ(c->won, GetParam().won);
}

// 0.3 s of scaled time ends on frame 18 and 0.75 s of real time on frame 45. Pausing therefore
// holds back only the call by name.
INSTANTIATE_TEST_SUITE_P(Routines, ThroughTheEngine,
                         ::testing::Values(WinTriggerCase{"Playing", 1, false, 18, 45},
                                           WinTriggerCase{"Paused", 0, false, 0, 45},
                                           // Calls by name go on while disabled; routines stop.
                                           WinTriggerCase{"Disabled", 1, true, 18, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
