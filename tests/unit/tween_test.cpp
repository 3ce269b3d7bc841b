// Tweens: whole-tick timing (a 0.3 s tween started on frame 0 lands on frame 18, exactly on its
// end value), eases, delays, loops, callbacks, ending early, real time against the time scale,
// and tweens dying with their target.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/trace/trace.h"
#include "platform/tween/tweens.h"
#include "platform/tween/ui_tweens.h"
#include "support/test_engine.h"

using pf::Color;
using pf::Ease;
using pf::LoopType;
using pf::Quat;
using pf::Vec3;

namespace {

/// A picture-like component: what the user-interface tweens drive.
struct Picture : pf::Component {
  // The alpha test expects red, green and blue to come out exactly as set here, and colorTo has to
  // change all four channels to reach kColour.
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
  float fillAmount = 0;
};

/// A world on the fixed 60 Hz clock. Set-up code runs during frame 0; runTo(f) finishes the
/// current frame (tween pass, then destructions) and runs every frame up to f.
struct TweenTest : ::testing::Test {
  // The world takes the registry, the trace and the log by reference, so they are declared, and
  // therefore constructed, before it.
  pf::ComponentRegistry registry;
  pf::Trace trace;
  pf::Log log;
  pf::Time time;
  pf::Tweens tweens{log};
  pf::World world{registry, trace, log};  // after the runner: its destruction still reaches it
  // The frame that has been begun; passDone says whether its tween pass has run. Callbacks that
  // read frame during a pass get the number of the frame being finished.
  std::uint64_t frame = 0;
  bool passDone = false;
  // Lives only as long as the world keeps the object. After a test destroys and flushes it, this
  // reference must not be used again.
  pf::Object& obj = world.createObject("Mover");

  // Leaves frame 0 begun but not finished, so the body of a test acts as set-up code inside frame
  // 0, and the first runTo() runs that frame's pass.
  TweenTest() {
    log.setEcho(false);
    // Links destruction to the tweens by instance id. Without it a tween would go on driving a
    // target that no longer exists.
    world.addDestroyListener([this](pf::InstanceId id) { tweens.killOwner(id); });
    time.beginFrame(0, 0);
  }
  // Runs the pass at most once per frame. The guard lets runTo() and beginFrame() call this
  // freely: a second runTo(18) changes nothing, where a second pass would move the tweens again.
  void finishFrame() {
    if (passDone) return;
    tweens.update(time);
    // After the pass, so that whatever a callback destroyed during the pass is gone before the
    // next frame begins.
    world.flushDestroyed();
    passDone = true;
  }
  /// Finishes the frames before `f` and begins frame `f` without running its pass yet.
  void beginFrame(std::uint64_t f) {
    // Steps through every frame in between, so none is skipped. f must be at least 1, because f -
    // 1 is unsigned and would wrap round at 0.
    runTo(f - 1);
    frame = f;
    // The clock is set from the frame number and not added up, so frame 18 stands at exactly 18
    // frames' worth of ticks, however the test got there.
    time.beginFrame(f, static_cast<pf::Ticks>(f) * pf::kTicksPerFrame60);
    passDone = false;
  }
  // Finishes the current frame first, then begins and finishes the following ones in turn. With
  // last at or below the current frame only that first step happens; the clock never goes back.
  void runTo(std::uint64_t last) {
    finishFrame();
    while (frame < last) {
      beginFrame(frame + 1);
      finishFrame();
    }
  }
  /// A float the value tweens drive, starting at 0.
  float x = 0;
  // Makes a tween owned by obj that reads and writes x. Both lambdas hold the fixture, and the
  // returned handle lets the caller chain an ease, a delay, loops or callbacks before the tween
  // starts.
  pf::TweenHandle valueTo(float to, float seconds) {
    return tweens.value(obj, [this] { return x; }, [this](float v) { x = v; }, to, seconds);
  }
};

// --- timing ----------------------------------------------------------------------------------

struct BuilderCase {
  const char* name;
  // Makes the 0.3 s tween on the fixture it is given and returns the handle, so the test adds the
  // same ease and callback to every builder.
  std::function<pf::TweenHandle(TweenTest&)> start;
  std::function<bool(TweenTest&)> atEnd;  // the exact end value is in place
};

// TweenTest is already a gtest Test, so only the parameter interface is added here; TestWithParam
// would bring in a second Test base.
class EveryBuilder : public TweenTest, public ::testing::WithParamInterface<BuilderCase> {};

// The tween is made in frame 0 and moves on frames 1 to 18, which is 18/60 = 0.3 s. After frame 17
// one eighteenth of the way is left, so neither the end value nor the completion may be there yet.
TEST_P(EveryBuilder, StartedOnFrameZeroEndsOnFrame18ExactlyOnItsEndValue) {
  // The moveAxis case needs a start off the origin: it expects X and Z to be still exactly 0.1 and
  // 0.3 after Y has moved to 4.1.
  obj.setPosition({0.1f, 0.2f, 0.3f});
  int completions = 0;
  GetParam().start(*this).ease(Ease::Linear).onComplete([&] { ++completions; });
  runTo(17);
  EXPECT_FALSE(GetParam().atEnd(*this));
  EXPECT_EQ(completions, 0);
  runTo(18);
  EXPECT_TRUE(GetParam().atEnd(*this));
  EXPECT_EQ(completions, 1);
  // A finished tween has to leave the active count within the very pass that completes it.
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// These components have no exact binary form, so a tween that ends a rounding step beside its
// target fails the == checks.
const Vec3 kTo{1.7f, -2.3f, 0.9f};
const Color kColour{0.3f, 0.7f, 0.1f, 0.45f};

// The cases are built before any fixture exists, which is why they hold functions taking the
// fixture. The last lambda turns each case's name into the test's name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tweens, EveryBuilder,
    ::testing::Values(
        BuilderCase{"move", [](TweenTest& t) { return t.tweens.move(t.obj, kTo, 0.3f); },
                    [](TweenTest& t) { return t.obj.position() == kTo; }},
        BuilderCase{"localMove", [](TweenTest& t) { return t.tweens.localMove(t.obj, kTo, 0.3f); },
                    [](TweenTest& t) { return t.obj.localPosition() == kTo; }},
        BuilderCase{"moveAxis", [](TweenTest& t) { return t.tweens.moveAxis(t.obj, pf::Axis::Y, 4.1f, 0.3f); },
                    [](TweenTest& t) { return t.obj.position() == Vec3{0.1f, 4.1f, 0.3f}; }},
        BuilderCase{"scaleTo", [](TweenTest& t) { return t.tweens.scaleTo(t.obj, kTo, 0.3f); },
                    [](TweenTest& t) { return t.obj.localScale() == kTo; }},
        BuilderCase{"jump", [](TweenTest& t) { return t.tweens.jump(t.obj, kTo, 3.0f, 2, 0.3f); },
                    [](TweenTest& t) { return t.obj.position() == kTo; }},
        BuilderCase{"rotateTo",
                    [](TweenTest& t) { return t.tweens.rotateTo(t.obj, Quat::euler({10, 20, 30}), 0.3f); },
                    [](TweenTest& t) { return t.obj.rotation() == Quat::euler({10, 20, 30}); }},
        BuilderCase{"value", [](TweenTest& t) { return t.valueTo(0.3f, 0.3f); },
                    [](TweenTest& t) { return t.x == 0.3f; }},
        BuilderCase{"alphaTo",
                    [](TweenTest& t) {
                      // The Picture is added at the moment the tween is made, and atEnd finds it
                      // again through the object. Alpha runs from the component's initial 1.0 to
                      // 0.45.
                      return pf::alphaTo(t.tweens, *t.obj.addComponent<Picture>(), 0.45f, 0.3f);
                    },
                    [](TweenTest& t) { return t.obj.getComponent<Picture>()->color.a == 0.45f; }},
        BuilderCase{"colorTo",
                    [](TweenTest& t) {
                      return pf::colorTo(t.tweens, *t.obj.addComponent<Picture>(), kColour, 0.3f);
                    },
                    [](TweenTest& t) { return t.obj.getComponent<Picture>()->color == kColour; }},
        BuilderCase{"fillTo",
                    [](TweenTest& t) { return pf::fillTo(t.tweens, *t.obj.addComponent<Picture>(), 0.3f, 0.3f); },
                    [](TweenTest& t) { return t.obj.getComponent<Picture>()->fillAmount == 0.3f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The two tweens are made on either side of the pass of frame 4, and that pass must not move the
// one made before it. Both therefore take frames 5 to 22.
TEST_F(TweenTest, MadeBeforeOrAfterThePassOfAFrameFirstMovesOnTheNextFrame) {
  float y = 0;
  // Runs frames 0 to 3 in full and leaves frame 4 open, with its pass still to come.
  beginFrame(4);
  valueTo(1, 0.3f).ease(Ease::Linear);  // as from a component's update: before the pass
  runTo(4);
  // The lambdas hold the local y by reference, so no pass may run after the test body has
  // returned.
  tweens.value(obj, [&] { return y; }, [&](float v) { y = v; }, 1, 0.3f);  // after the pass
  runTo(21);  // frames 5..22 are their 18
  EXPECT_LT(x, 1.0f);
  EXPECT_LT(y, 1.0f);
  runTo(22);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 1.0f);
}

// The tween takes 6 frames, so after frame 3 it is halfway: 3 + (1 - 3) x 0.5 = 2. Had it kept the
// 5 that x held when it was made, the result would be 3.
TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
  x = 5;
  valueTo(1, 0.1f).ease(Ease::Linear);
  x = 3;  // still frame 0: the tween has not started yet
  runTo(3);
  EXPECT_FLOAT_EQ(x, 2.0f);  // halfway from 3 to 1
}

// --- eases -----------------------------------------------------------------------------------

struct EaseCase {
  const char* name;
  Ease ease;
  // Expected x at a quarter and at half of the time. OutQuad is 1 - (1 - t)², giving 1 - 0.5625 =
  // 0.4375 and 0.75; InQuad is t², giving 0.0625 and 0.25.
  float atQuarter, atHalf;
};

class Eases : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Eases, CurveValuesAlongATween) {
  // Both ends are compared exactly, since a curve that missed 0 or 1 would shift where a tween
  // starts or lands.
  EXPECT_EQ(pf::applyEase(GetParam().ease, 0.0f), 0.0f);
  EXPECT_EQ(pf::applyEase(GetParam().ease, 1.0f), 1.0f);
  // Going from 0 to 1 makes x the eased fraction itself. Frames 3 and 6 of 12 are t = 0.25 and t =
  // 0.5.
  valueTo(1, 0.2f).ease(GetParam().ease);  // 12 frames
  runTo(3);
  EXPECT_FLOAT_EQ(x, GetParam().atQuarter);
  runTo(6);
  EXPECT_FLOAT_EQ(x, GetParam().atHalf);
}

INSTANTIATE_TEST_SUITE_P(Tweens, Eases,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.25f, 0.5f},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
                                           EaseCase{"InQuad", Ease::InQuad, 0.0625f, 0.25f},
                                           EaseCase{"Default", Ease::Default, 0.4375f, 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, WithoutAnEaseATweenUsesOutQuad) {
  valueTo(1, 0.2f);
  runTo(6);
  EXPECT_FLOAT_EQ(x, 0.75f);
}

// --- delay and loops --------------------------------------------------------------------------

TEST_F(TweenTest, DelayedTweenReadsItsStartAfterTheDelayAndEndsAfterDelayPlusDuration) {
  bool done = false;
  valueTo(1, 0.8f).delay(0.5f).ease(Ease::Linear).onComplete([&] { done = true; });
  // The delay takes 30 frames, so through frame 29 the tween must leave x alone.
  runTo(29);
  EXPECT_EQ(x, 0.0f);
  x = 0.2f;  // changed during the delay: the tween starts from here
  // 24 of the tween's 48 frames have passed since the delay ended on frame 30: 0.2 + (1 - 0.2) x
  // 0.5 = 0.6. A start value read before the delay would give 0.5.
  runTo(54);  // 0.4 s into the 0.8 s
  EXPECT_FLOAT_EQ(x, 0.6f);
  runTo(77);
  EXPECT_FALSE(done);
  runTo(78);  // 1.3 s
  EXPECT_TRUE(done);
  EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenTest, TimeLeftOverFromTheDelayGoesIntoTheTween) {
  // 0.505 s + 0.305 s = 48.6 frames: it ends on frame 49, not on 31 + 19.
  valueTo(1, 0.305f).delay(0.505f);
  // The delay ends 0.3 of the way into frame 31, and the remaining 0.7 of that frame already
  // counts for the tween. By frame 48 it has had 17.7 of its 18.3 frames.
  runTo(48);
  EXPECT_LT(x, 1.0f);
  runTo(49);
  EXPECT_EQ(x, 1.0f);
}

struct LoopCase {
  const char* name;
  // How many times the curve is run; -1 repeats without end. In a yoyo each direction counts as
  // one loop, so 2 means there and back.
  int loops;
  LoopType type;
  // Frames must be listed in ascending order, because runTo() cannot go back to an earlier one.
  std::vector<std::pair<std::uint64_t, float>> expected;  // frame, value of x
  std::uint64_t endFrame;                                 // 0: never ends
  float seconds = 0.1f;                                   // of one loop
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ValuesAlongTheLoopsAndOneCompletionAtTheEnd) {
  const LoopCase& c = GetParam();
  int completions = 0;
  // Stays 0 if nothing completes, which is also the endFrame of a case that never ends, so one
  // comparison serves both kinds.
  std::uint64_t completedOn = 0;
  valueTo(1, c.seconds).ease(Ease::Linear).loops(c.loops, c.type).onComplete([&] {
    ++completions;
    completedOn = frame;
  });
  for (auto [f, value] : c.expected) {
    runTo(f);
    EXPECT_FLOAT_EQ(x, value) << "frame " << f;
  }
  // Well past the end of every finite case, so a second completion would show up in the count.
  runTo(200);
  EXPECT_EQ(completions, c.endFrame ? 1 : 0);
  EXPECT_EQ(completedOn, c.endFrame);
}

// A 0.1 s loop is 6 frames. A Restart tween on a boundary already shows the next loop's start, so
// RestartTwice has 0 on frame 6 but 1 on frame 12, its end. Yoyo on frame 8 is 2 frames into the
// way back: 1 - 2/6 = 2/3. With 6.3-frame loops, frame 7 is 0.7 frames into the second, 0.7/6.3 =
// 1/9, and the end at 12.6 falls on frame 13. Frame 183 is 30 whole loops and 3 frames.
INSTANTIATE_TEST_SUITE_P(
    Tweens, Loops,
    ::testing::Values(LoopCase{"Once", 1, LoopType::Restart, {{3, 0.5f}, {6, 1.0f}, {9, 1.0f}}, 6},
                      LoopCase{"RestartTwice", 2, LoopType::Restart, {{3, 0.5f}, {6, 0.0f}, {9, 0.5f}, {12, 1.0f}}, 12},
                      LoopCase{"YoyoTwiceEndsAtStart", 2, LoopType::Yoyo, {{3, 0.5f}, {6, 1.0f}, {8, 2.0f / 3}, {12, 0.0f}}, 12},
                      LoopCase{"YoyoThriceEndsAtEnd", 3, LoopType::Yoyo, {{9, 0.5f}, {12, 0.0f}, {18, 1.0f}}, 18},
                      // 0.105 s loops are 6.3 frames: the second takes the first one's leftover.
                      LoopCase{"RestartCarriesTheLeftover", 2, LoopType::Restart, {{7, 1.0f / 9}}, 13, 0.105f},
                      LoopCase{"Forever", -1, LoopType::Restart, {{3, 0.5f}, {183, 0.5f}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, YoyoRunsItsEaseBackwardsOnTheWayBack) {
  // Each way takes 12 frames, so frame 18 is at half the return. Running the curve backwards gives
  // its value at 0.5, which is 0.75; easing the return afresh would give 1 - 0.75 = 0.25.
  valueTo(1, 0.2f).ease(Ease::OutQuad).loops(2, LoopType::Yoyo);
  runTo(18);  // halfway back
  EXPECT_FLOAT_EQ(x, 0.75f);
}

// --- callbacks, complete and kill ---------------------------------------------------------------

TEST_F(TweenTest, OnUpdateRunsOnEveryFrameTheValueMovesIncludingTheLast) {
  std::vector<float> seen;
  bool completedAfterLastUpdate = false;
  // 0.05 s is 3 frames, so the values seen are 1/3, 2/3 and 1. The callback reads x, which
  // therefore has to be written before onUpdate runs, and the last update has to come before the
  // completion.
  valueTo(1, 0.05f).ease(Ease::Linear).onUpdate([&] { seen.push_back(x); }).onComplete([&] {
    completedAfterLastUpdate = !seen.empty() && seen.back() == 1.0f;
  });
  runTo(10);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen[0], 1.0f / 3);
  EXPECT_FLOAT_EQ(seen[1], 2.0f / 3);
  EXPECT_EQ(seen[2], 1.0f);
  EXPECT_TRUE(completedAfterLastUpdate);
}

struct EndCase {
  const char* name;
  // Gets the fixture as well as the handle, since a tween can be ended through its handle, through
  // its target's id or by destroying the target.
  std::function<void(TweenTest&, pf::TweenHandle&)> end;
  float valueAfter;
  int completions;
};

class EndingEarly : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingEarly, ValueAndCallbacks) {
  int completions = 0;
  pf::TweenHandle h = valueTo(1, 0.3f).ease(Ease::Linear).onComplete([&] { ++completions; });
  // Frame 9 of 18: x is 0.5. Killing leaves it there without a completion, while completing moves
  // it to 1 and calls back once.
  runTo(9);
  GetParam().end(*this, h);
  EXPECT_FLOAT_EQ(x, GetParam().valueAfter);
  EXPECT_EQ(completions, GetParam().completions);
  EXPECT_FALSE(h.active());
  h.complete();  // a second end does nothing
  h.kill();
  // Runs past frame 18, where the tween would have ended by itself, so one that was still alive
  // would change x or the count.
  runTo(40);
  EXPECT_FLOAT_EQ(x, GetParam().valueAfter);
  EXPECT_EQ(completions, GetParam().completions);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tweens, EndingEarly,
    ::testing::Values(EndCase{"HandleComplete", [](TweenTest&, pf::TweenHandle& h) { h.complete(); }, 1.0f, 1},
                      EndCase{"HandleKill", [](TweenTest&, pf::TweenHandle& h) { h.kill(); }, 0.5f, 0},
                      EndCase{"CompleteTarget",
                              [](TweenTest& t, pf::TweenHandle&) { t.tweens.complete(t.obj.instanceId()); }, 1.0f, 1},
                      EndCase{"KillTarget",
                              [](TweenTest& t, pf::TweenHandle&) { EXPECT_EQ(t.tweens.kill(t.obj.instanceId()), 1); },
                              0.5f, 0},
                      EndCase{"DestroyTarget",
                              [](TweenTest& t, pf::TweenHandle&) {
                                // Carries the destruction out at once, so the listener has ended
                                // the tween before the handle is checked. The fixture's obj is
                                // gone afterwards; the remaining checks read only x, the counter
                                // and the active count.
                                t.world.destroy(t.obj);
                                t.world.flushDestroyed();
                              },
                              0.5f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompleteDuringTheDelayGoesStraightToTheEnd) {
  obj.setLocalScale({1, 1, 1});
  // Frame 3 lies inside the 60-frame delay, when the tween has not read its start scale yet.
  // complete() still has to end on that start scale, since the second loop runs back to it.
  auto h = tweens.scaleTo(obj, {2, 2, 2}, 0.5f).delay(1.0f).loops(2, LoopType::Yoyo);
  runTo(3);
  h.complete();
  EXPECT_EQ(obj.localScale(), (Vec3{1, 1, 1}));  // a yoyo of two loops ends where it began
}

TEST_F(TweenTest, CallbacksMayChainKillAndFloodTweensDuringThePass) {
  // The second leg is made inside the pass of frame 6 and first moves on frame 7.
  pf::TweenHandle other = valueTo(-1, 10.0f);
  // Runs on frames 1 to 6 and then completes. Its callbacks add tweens, kill another one and start
  // a successor while the pass is still going through the tweens.
  tweens.moveAxis(obj, pf::Axis::X, 1, 0.1f).ease(Ease::Linear).onUpdate([&] {
    // 50 new tweens on each of the 6 updates, 300 in all, so a pass that kept pointers into
    // storage that moves when it grows would break here.
    for (int i = 0; i < 50; ++i) tweens.scaleTo(obj, {1, 1, 1}, 0.01f);  // grows the store mid-pass
  }).onComplete([&] {
    other.kill();
    // Starts from the X of 1 just reached and takes frames 7 to 12, so frame 9 is halfway to 3, at
    // 2.
    tweens.moveAxis(obj, pf::Axis::X, 3, 0.1f).ease(Ease::Linear);
  });
  runTo(6);
  EXPECT_EQ(obj.position().x, 1.0f);
  runTo(9);
  EXPECT_FLOAT_EQ(obj.position().x, 2.0f);
  runTo(12);
  EXPECT_EQ(obj.position().x, 3.0f);
  EXPECT_FALSE(other.active());
}

TEST_F(TweenTest, OnUpdateThatKillsItsOwnTweenStopsItWithoutCompletion) {
  bool completed = false;
  // Declared before the chain so that the lambda can hold it by reference. It is assigned long
  // before the callback first runs, on frame 1.
  pf::TweenHandle h;
  h = valueTo(1, 0.1f).ease(Ease::Linear).onUpdate([&] {
    // First true on frame 3 of 6. The value has been written by then, so x stays at 0.5.
    if (x >= 0.5f) h.kill();
  }).onComplete([&] { completed = true; });
  runTo(20);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CallbackDestroyingTheTargetOfALaterTweenStopsThatTween) {
  pf::Object& victim = world.createObject("Victim");
  bool victimCompleted = false;
  // Drives nothing and serves as a 6-frame timer. It destroys the victim on frame 6, halfway
  // through the victim's own 12-frame tween, which must then never complete.
  tweens.value(obj, [] { return 0.0f; }, [](float) {}, 1, 0.1f).onComplete([&] { world.destroy(victim); });
  tweens.moveAxis(victim, pf::Axis::X, 5, 0.2f).onComplete([&] { victimCompleted = true; });
  runTo(30);
  EXPECT_FALSE(victimCompleted);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ComponentTweenDiesWithTheComponentAndLeavesTheObjectsTweens) {
  auto* picture = obj.addComponent<Picture>();
  bool faded = false, moved = false;
  // This tween is owned by the component and the next one by its object. Destroying only the
  // component on frame 5 must end the fade and let the move reach frame 12.
  pf::alphaTo(tweens, *picture, 0, 0.2f).onComplete([&] { faded = true; });
  tweens.moveAxis(obj, pf::Axis::X, 1, 0.2f).onComplete([&] { moved = true; });
  runTo(5);
  world.destroy(*picture);
  runTo(30);
  EXPECT_FALSE(faded);
  EXPECT_TRUE(moved);
}

TEST_F(TweenTest, HandleOfAFinishedTweenIsHarmless) {
  pf::TweenHandle none;
  // A handle that never had a tween takes the whole chain of calls without effect, so callers need
  // no check before configuring one.
  none.ease(Ease::Linear).delay(1).loops(3).onComplete([] {}).realTime().complete();
  EXPECT_FALSE(none.active());
  pf::TweenHandle h = valueTo(1, 0.05f);
  runTo(5);
  // The tween ended on frame 3. Neither the endless loop count nor the completion callback may
  // revive it, and x has to stay at 1.
  h.ease(Ease::InQuad).loops(-1).onComplete([] { ADD_FAILURE() << "a finished tween completed again"; }).complete();
  runTo(10);
  EXPECT_EQ(x, 1.0f);
}

// --- time scale -------------------------------------------------------------------------------

TEST_F(TweenTest, RealTimeTweenRunsAtTimeScaleZeroWhileAScaledOneHolds) {
  // Set during frame 0, before any tween has moved, so the scaled tween gets no time at all
  // through frame 18 while the real-time one runs its full 0.3 s.
  time.setTimeScale(0);
  float real = 0;
  tweens.value(obj, [&] { return real; }, [&](float v) { real = v; }, 1, 0.3f).realTime();
  valueTo(1, 0.3f);
  runTo(18);
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(x, 0.0f);
  time.setTimeScale(1);  // from frame 19 on
  runTo(36);
  EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenTest, HalfTimeScaleTakesTwiceAsManyFrames) {
  // Each frame now brings 1/120 s, so 0.3 s takes 36 frames.
  time.setTimeScale(0.5f);
  valueTo(1, 0.3f);
  runTo(35);
  EXPECT_LT(x, 1.0f);
  runTo(36);
  EXPECT_EQ(x, 1.0f);
}

// --- shapes of motion -------------------------------------------------------------------------

TEST_F(TweenTest, AxisTweensDriveOnlyTheirOwnAxis) {
  tweens.moveAxis(obj, pf::Axis::X, 2, 0.25f).ease(Ease::Default);
  tweens.moveAxis(obj, pf::Axis::Y, -3, 0.25f).ease(Ease::Linear);
  // Ends on frame 6, while the X and Y tweens go on to frame 15. Were either of them to write back
  // a whole position from its start, this Z of 0.5 would be lost.
  tweens.moveAxis(obj, pf::Axis::Z, 0.5f, 0.1f, pf::Space::Local);
  runTo(15);
  EXPECT_EQ(obj.position(), (Vec3{2, -3, 0.5f}));
}

TEST_F(TweenTest, WorldAndLocalAxisUnderAMovedParent) {
  pf::Object& parent = world.createObject("Parent");
  parent.setPosition({10, 0, 0});
  pf::Object& a = world.createObject("A", &parent);
  pf::Object& b = world.createObject("B", &parent);
  // Both aim at 1, but in different spaces. With the parent at 10, a ends at world 1, while b ends
  // at local 1, which is world 11.
  tweens.moveAxis(a, pf::Axis::X, 1, 0.1f, pf::Space::World);
  tweens.moveAxis(b, pf::Axis::X, 1, 0.1f, pf::Space::Local);
  runTo(6);
  EXPECT_NEAR(a.position().x, 1, 1e-5);
  EXPECT_EQ(b.localPosition().x, 1);
  EXPECT_NEAR(b.position().x, 11, 1e-5);
}

TEST_F(TweenTest, RotateByAddsAboutTheObjectsOwnAxesAndSpinsPast360) {
  // The quarter turn makes the object's own Z axis differ from the parent's, so turning about the
  // wrong one gives another rotation.
  const Quat start = Quat::euler({0, 90, 0});
  obj.setLocalRotation(start);
  // The end rotation equals the start, so a tween that took the shortest way between the two would
  // not move. Halfway, on frame 6, the object must be 180 degrees round.
  tweens.rotateBy(obj, {0, 0, 360}, 0.2f).ease(Ease::Linear);
  // Angles between rotations come out of a float acos: a tenth of a degree is its noise.
  runTo(6);
  EXPECT_NEAR(pf::angleBetween(obj.localRotation(), start), 180, 0.1);
  runTo(12);
  EXPECT_NEAR(pf::angleBetween(obj.localRotation(), start), 0, 0.1);

  tweens.rotateBy(obj, {0, 0, -65}, 0.1f);
  runTo(18);
  EXPECT_NEAR(pf::angleBetween(obj.localRotation(), start * Quat::euler({0, 0, -65})), 0, 0.1);
}

TEST_F(TweenTest, RotateToTakesTheShortWayRound) {
  // From 0 to 350 degrees the short way is 10 degrees backwards, so halfway is 5 degrees off; the
  // long way would be 175 off.
  tweens.rotateTo(obj, Quat::euler({0, 350, 0}), 0.2f).ease(Ease::Linear);
  runTo(6);
  EXPECT_NEAR(pf::angleBetween(obj.rotation(), Quat::identity()), 5, 0.1);
}

TEST_F(TweenTest, JumpArcsRiseToThePowerAndTouchDownBetweenHops) {
  // X advances evenly, 4 x 6/24 = 1 on frame 6, while the height peaks at 2 in the middle of each
  // hop, on frames 6 and 18, and is 0 between them on frame 12.
  tweens.jump(obj, {4, 0, 0}, 2.0f, 2, 0.4f).ease(Ease::Linear);  // 24 frames, 12 a hop
  runTo(6);
  EXPECT_FLOAT_EQ(obj.position().x, 1);
  EXPECT_FLOAT_EQ(obj.position().y, 2);
  runTo(12);
  EXPECT_FLOAT_EQ(obj.position().x, 2);
  EXPECT_FLOAT_EQ(obj.position().y, 0);
  runTo(18);
  EXPECT_FLOAT_EQ(obj.position().y, 2);
}

TEST_F(TweenTest, AlphaTweenLeavesTheColourChannelsAlone) {
  auto* picture = obj.addComponent<Picture>();
  pf::alphaTo(tweens, *picture, 0, 0.1f);
  runTo(6);
  EXPECT_EQ(picture->color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

// --- in the engine's frame --------------------------------------------------------------------

/// Starts a 0.3 s tween from its first update(), which runs before the engine's tween pass.
struct StartsATween : pf::Component {
  float x = 0;
  std::uint64_t completedOn = 0;
  // onUpdate() runs again on later frames; without this flag each run would start another tween on
  // x.
  bool made = false;
  void onUpdate() override {
    if (made) return;
    made = true;
    // Owned by the component itself, so the tween ends with it and the captured pointer is not
    // used after the component is gone.
    pf::tweens().value(*this, [this] { return x; }, [this](float v) { x = v; }, 1, 0.3f).onComplete([this] {
      completedOn = pf::time().frame();
    });
  }
};

TEST(TweensInTheEngine, TweenStartedFromUpdateOnFrameZeroEndsOnFrame18) {
  testing_support::TestEngine game{testing_support::TestEngineOptions{}};
  auto* c = game.engine().world().createObject("Tweener").addComponent<StartsATween>();
  // The pass of frame 0 does not move the tween, so these 18 frames give it only 17 steps; the
  // next frame brings the last one.
  game.frames(18);  // frames 0..17
  EXPECT_LT(c->x, 1.0f);
  game.frames(1);
  EXPECT_EQ(c->x, 1.0f);
  EXPECT_EQ(c->completedOn, 18u);
}

}  // namespace
