// Animation state machines: triggers traced and starting their clips, clip events called by name
// once at their moment (also when a frame jumps past it), loops, chained states, scaled time, and
// nothing fired once the animator is off or gone. Also the simple clip animation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/clip_animation.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "support/test_engine.h"

using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

/// What the clips of the ape call: the grab, a hit with its strength, and calls that change the
/// animator under its own feet.
struct Ape : pf::Component {
  // Names of the calls in order; `Hit` is kept apart in `hits` because there the argument matters.
  std::vector<std::string> calls;
  std::vector<int> hits;
  void girlposchange() { calls.push_back("girlposchange"); }
  void Hit(int strength) { hits.push_back(strength); }
  // Fires another trigger from inside an event. It needs an Animator on the same object, so it
  // can't be aimed at "Girl", which has none.
  void Walk() {
    calls.push_back("Walk");
    gameObject().getComponent<pf::Animator>()->setTrigger("Walk");
  }
  void SwitchOff() {
    calls.push_back("SwitchOff");
    gameObject().getComponent<pf::Animator>()->setEnabled(false);
  }
  // Notes the call first, then destroys the object that owns both this component and the animator
  // now calling it.
  void Vanish() {
    calls.push_back("Vanish");
    gameObject().world().destroy(gameObject());
  }
};

// An engine with the Ape component registered, and helpers that build a scene from JSON. `world`
// refers into `game`, which must therefore stay declared before it. The three pointers are null
// until `build` runs, and they don't follow an object's destruction: tests that destroy one hold a
// `pf::Ref` beside them.
struct AnimatorTest : ::testing::Test {
  TestEngine game{TestEngineOptions{}};
  pf::World& world = game.engine().world();
  pf::Object* ape = nullptr;
  pf::Animator* animator = nullptr;
  Ape* calls = nullptr;

  // Clip events name their methods as text, so the component and its methods are registered before
  // a scene that uses them is built.
  void SetUp() override {
    game.engine()
        .registry()
        .add<Ape>("Ape")
        .method("girlposchange", &Ape::girlposchange)
        .method("Hit", &Ape::Hit)
        .method("Walk", &Ape::Walk)
        .method("SwitchOff", &Ape::SwitchOff)
        .method("Vanish", &Ape::Vanish);
    game.frames(1);
  }

  /// Builds "Ape" with an Ape and an Animator of these fields (JSON, without the type), and a
  /// second object "Girl" with its own Ape.
  void build(const std::string& animatorFields) {
    // The fields are pasted in straight after the type's comma, so they must be a non-empty list
    // of JSON members without outer braces.
    const std::string text = R"({"objects": [{"name": "Ape", "components": [{"type": "Ape"}, {"type": "Animator", )" +
                             animatorFields + R"(}]}, {"name": "Girl", "components": [{"type": "Ape"}]}]})";
    ASSERT_TRUE(pf::buildSceneText(world, text, "ape.json", {}, game.engine().log()).ok);
    // Looks at the engine's whole log, so tests that later count warnings start from zero.
    ASSERT_TRUE(game.logTexts("error").empty()) << game.logTexts("error").front();
    ASSERT_TRUE(game.logTexts("warning").empty()) << game.logTexts("warning").front();
    ape = world.findByName("Ape");
    animator = ape->getComponent<pf::Animator>();
    calls = ape->getComponent<Ape>();
  }

  /// One play-once "Roar" state of `duration` seconds with the grab at `grabAt`.
  void buildRoar(float duration, float grabAt, bool loop = false) {
    // Also adds a looping "Walk" state to switch to. There is no entry state, so before a trigger
    // the animator shows "idle".
    build(R"("crossfade": 0.1, "states": [{"trigger": "Roar", "clip": "roar", "duration": )" + std::to_string(duration) +
          R"(, "loop": )" + (loop ? "true" : "false") + R"(, "events": [{"time": )" + std::to_string(grabAt) +
          R"(, "method": "girlposchange"}]}, {"trigger": "Walk", "clip": "walk", "loop": true}])");
  }

  int grabs() const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& c : calls->calls) n += c == "girlposchange";
    return n;
  }
};

// --- triggers -------------------------------------------------------------------------------

struct TriggerCase {
  // `before` puts the animator in the condition under test, `clipAfter` is "idle" when the trigger
  // must not start anything, and `warns` says whether a warning is due.
  const char* name;
  std::function<void(pf::Animator&)> before;
  const char* trigger;
  const char* clipAfter;
  bool warns;
};

class Triggers : public AnimatorTest, public ::testing::WithParamInterface<TriggerCase> {};

// The trace line is expected in each case, even when the animator is off or the trigger unknown;
// what varies is the clip and the warning.
TEST_P(Triggers, AreAlwaysTracedAndStartTheirStateOnlyWhenOn) {
  buildRoar(1, 0.5f);
  GetParam().before(*animator);
  animator->setTrigger(GetParam().trigger);
  const auto lines = game.traceOf("trigger");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["object"], "Ape");
  EXPECT_EQ(lines[0]["name"], GetParam().trigger);
  EXPECT_EQ(animator->clip(), GetParam().clipAfter);
  EXPECT_EQ(game.logTexts("warning").size(), GetParam().warns ? 1u : 0u);
}

// Just the unknown trigger warns. Firing a known one at a disabled animator or inactive object is
// quietly ignored apart from the trace.
INSTANTIATE_TEST_SUITE_P(
    Animator, Triggers,
    ::testing::Values(TriggerCase{"Known", [](pf::Animator&) {}, "Roar", "roar", false},
                      TriggerCase{"Unknown", [](pf::Animator&) {}, "Dance", "idle", true},
                      TriggerCase{"WhileDisabled", [](pf::Animator& a) { a.setEnabled(false); }, "Roar", "idle", false},
                      TriggerCase{"WhileObjectInactive", [](pf::Animator& a) { a.gameObject().setActive(false); },
                                  "Roar", "idle", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The clip lasts 1 s, so the phase equals the scaled seconds played: 30 frames of 1/60 s give 0.5,
// well past the blend of 0.1 s, which is 6 frames.
TEST_F(AnimatorTest, AStartedClipRunsOnScaledTimeAndBlendsInFromThePreviousClip) {
  buildRoar(1, 0.9f);
  animator->setTrigger("Roar");
  EXPECT_EQ(animator->pose().fromClip, "idle");
  EXPECT_FLOAT_EQ(animator->pose().blend, 0);
  game.frames(30);
  EXPECT_FLOAT_EQ(animator->phase(), 0.5f);
  EXPECT_EQ(animator->pose().clip, "roar");
  EXPECT_TRUE(animator->pose().fromClip.empty()) << "a 0.1 s blend is over";
  EXPECT_FLOAT_EQ(animator->pose().blend, 1);

  // At scale 0 frames go on but the clip's time doesn't, so two seconds' worth of frames leave the
  // phase at 0.5.
  game.engine().time().setTimeScale(0);
  game.frames(120);
  EXPECT_FLOAT_EQ(animator->phase(), 0.5f);
  EXPECT_EQ(grabs(), 0);
  game.engine().time().setTimeScale(1);
  // 24 more frames add 0.4 s and reach the grab at 0.9 s.
  game.frames(24);
  EXPECT_EQ(grabs(), 1);
}

TEST_F(AnimatorTest, TheEntryStateIsPlayedFromWakingWithoutATraceLine) {
  build(R"("entry": "Idle", "states": [{"trigger": "Idle", "clip": "breathe", "loop": true, "duration": 2}])");
  // Checked before a frame has run since the build, so the entry state must already be playing
  // once the scene is built.
  EXPECT_EQ(animator->clip(), "breathe");
  EXPECT_EQ(animator->currentTrigger(), "Idle");
  // 60 frames are 1 s of a 2 s clip, hence phase 0.5.
  game.frames(60);
  EXPECT_FLOAT_EQ(animator->phase(), 0.5f);
  EXPECT_TRUE(game.traceOf("trigger").empty());
}

struct RefireCase {
  const char* name;
  bool restart;
  float phaseAfter;  // after the trigger was fired on each of 30 frames
};

class Refiring : public AnimatorTest, public ::testing::WithParamInterface<RefireCase> {};

// Fires the same trigger before each of 30 frames. Without `restart` the clip runs on to 30/60 =
// 0.5; with it the clip goes back to 0 each time and has just one frame behind it at the end,
// 1/60.
TEST_P(Refiring, ThePlayingTriggerRestartsOnlyWhenTheStateSaysSo) {
  build(std::string(R"("states": [{"trigger": "Attack", "duration": 1, "restart": )") +
        (GetParam().restart ? "true" : "false") + "}]");
  for (int i = 0; i < 30; ++i) {
    animator->setTrigger("Attack");
    game.frames(1);
  }
  EXPECT_EQ(animator->clip(), "Attack") << "a state without a clip plays the clip named like its trigger";
  EXPECT_NEAR(animator->phase(), GetParam().phaseAfter, 1e-5);
  EXPECT_EQ(game.traceOf("trigger").size(), 30u) << "every firing is traced";
}

INSTANTIATE_TEST_SUITE_P(Animator, Refiring,
                         ::testing::Values(RefireCase{"RunsOn", false, 0.5f}, RefireCase{"StartsOver", true, 1 / 60.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The state doesn't ask for `restart`, but an ended clip isn't running, so the trigger plays it
// afresh. 40 frames are 0.67 s, more than the 0.5 s clip, so each play passes its grab at 0.25 s
// once.
TEST_F(AnimatorTest, AnEndedPlayOnceClipPlaysAgainWhenItsTriggerIsFired) {
  buildRoar(0.5f, 0.25f);
  animator->setTrigger("Roar");
  game.frames(40);
  ASSERT_TRUE(animator->ended());
  animator->setTrigger("Roar");
  EXPECT_FALSE(animator->ended());
  game.frames(40);
  EXPECT_EQ(grabs(), 2);
}

// --- events ---------------------------------------------------------------------------------

struct EventCase {
  const char* name;
  float duration;
  float eventTime;
  float timeScale;
  int framesBefore;  // frames after the trigger without the call
  int framesToFire;  // further frames by the end of which it has been made once
};

class EventTiming : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

// The two frame counts close in on the moment of the call: none after `framesBefore`, one after
// `framesToFire` more. With `framesBefore` at 0 this also shows that `setTrigger` itself makes no
// call.
TEST_P(EventTiming, FiresOnceOnTheFirstFrameTheClipReachesIt) {
  const EventCase& c = GetParam();
  buildRoar(c.duration, c.eventTime);
  game.engine().time().setTimeScale(c.timeScale);
  animator->setTrigger("Roar");
  game.frames(c.framesBefore);
  EXPECT_EQ(grabs(), 0);
  game.frames(c.framesToFire);
  EXPECT_EQ(grabs(), 1);
  // Long enough for every case to finish, so a repeated call would show and the phase must rest at
  // 1.
  game.frames(300);
  EXPECT_EQ(grabs(), 1) << "a play-once clip calls each event once";
  EXPECT_TRUE(animator->ended());
  EXPECT_FLOAT_EQ(animator->phase(), 1);
}

// At scale 1 a frame is 1/60 s, so an event at 0.5 s falls on frame 30, after 29 without it. At
// scale 20 the first frame covers 0.33 s and passes the whole 0.2 s clip. An event at 5 s in a 1 s
// clip is called at the clip's end, on frame 60.
INSTANTIATE_TEST_SUITE_P(
    Animator, EventTiming,
    ::testing::Values(EventCase{"OnItsFrame", 1, 0.5f, 1, 29, 1},
                      // A third of a second a frame: frame 2 jumps from 0.33 s to 0.67 s.
                      EventCase{"WhenAFrameJumpsPastIt", 1, 0.5f, 20, 1, 1},
                      EventCase{"WhenOneFrameJumpsPastTheWholeClip", 0.2f, 0.1f, 20, 0, 1},
                      EventCase{"AtTheStartOnTheFirstFrameThatMoves", 1, 0, 1, 0, 1},
                      EventCase{"PastTheEndAtTheEnd", 1, 5, 1, 59, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoopCase {
  const char* name;
  bool loop;
  int grabsAfter90Frames;  // a 0.5 s clip with the grab at 0.25 s, for 1.5 s
  bool ended;
};

class Looping : public AnimatorTest, public ::testing::WithParamInterface<LoopCase> {};

// 90 frames are three passes of the 0.5 s clip. A loop calls the grab at 0.25, 0.75 and 1.25 s and
// never counts as ended; a play-once clip calls it in the first pass.
TEST_P(Looping, ALoopCallsItsEventsOnEveryPass) {
  buildRoar(0.5f, 0.25f, GetParam().loop);
  animator->setTrigger("Roar");
  game.frames(90);
  EXPECT_EQ(grabs(), GetParam().grabsAfter90Frames);
  EXPECT_EQ(animator->ended(), GetParam().ended);
}

INSTANTIATE_TEST_SUITE_P(Animator, Looping,
                         ::testing::Values(LoopCase{"Once", false, 1, true}, LoopCase{"Loop", true, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, APlayOnceClipGoesOnToItsNextStateWhoseEventsFireInTurn) {
  build(R"("states": [{"trigger": "Roar", "clip": "roar", "duration": 0.5, "next": "Grab"},
                      {"trigger": "Grab", "clip": "grab", "duration": 1,
                       "events": [{"time": 0.25, "method": "girlposchange"}]}])");
  animator->setTrigger("Roar");
  // Roar takes 30 frames and the grab comes 15 frames into the next state, so frame 45 is the
  // first that can make the call.
  game.frames(44);
  EXPECT_EQ(grabs(), 0);
  game.frames(1);
  EXPECT_EQ(grabs(), 1);
  EXPECT_EQ(animator->clip(), "grab");
  EXPECT_EQ(game.traceOf("trigger").size(), 1u) << "going on to the next state is no trigger";
}

// The target "@Girl" sends the first hit to the other object, and without a target the second goes
// to the animator's own. The arguments are texts in the scene but reach `Hit` as ints.
TEST_F(AnimatorTest, AnEventCallsItsTargetWithItsArgument) {
  build(R"("states": [{"trigger": "Punch", "duration": 0.5, "events": [
             {"time": 0.1, "method": "Hit", "argument": "3", "target": "@Girl"},
             {"time": 0.2, "method": "Hit", "argument": "7"}]}])");
  animator->setTrigger("Punch");
  game.frames(30);
  EXPECT_EQ(world.findByName("Girl")->getComponent<Ape>()->hits, std::vector<int>{3});
  EXPECT_EQ(calls->hits, std::vector<int>{7});
}

struct OffCase {
  const char* name;
  std::function<void(pf::World&, pf::Animator&)> switchOff;
};

class AnimatorSwitchedOff : public AnimatorTest, public ::testing::WithParamInterface<OffCase> {};

// Switches off after 20 frames, 0.33 s, before the grab at 0.5 s, then runs two more seconds in
// which it would have been called. The absence of warnings shows that no call was tried and missed
// its target.
TEST_P(AnimatorSwitchedOff, CallsNoEventAfterwards) {
  buildRoar(1, 0.5f);
  animator->setTrigger("Roar");
  game.frames(20);
  // Turns false once the component is destroyed. `calls` is a plain pointer and `grabs` reads
  // through it, so the check is made only while the watcher holds.
  pf::Ref<Ape> watcher(calls);
  GetParam().switchOff(world, *animator);
  game.frames(120);
  if (watcher) {
    EXPECT_EQ(grabs(), 0);
  }
  EXPECT_TRUE(game.logTexts("warning").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorSwitchedOff,
    ::testing::Values(OffCase{"Disabled", [](pf::World&, pf::Animator& a) { a.setEnabled(false); }},
                      OffCase{"ObjectInactive", [](pf::World&, pf::Animator& a) { a.gameObject().setActive(false); }},
                      OffCase{"AnimatorDestroyed", [](pf::World& w, pf::Animator& a) { w.destroy(a); }},
                      OffCase{"ObjectDestroyed", [](pf::World& w, pf::Animator& a) { w.destroy(a.gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// 15 frames play before the pause and 15 after it, which together reach the grab at 0.5 s; the 60
// frames in between must add nothing.
TEST_F(AnimatorTest, ASwitchedOffClipHoldsItsPoseAndGoesOnWhenSwitchedOn) {
  buildRoar(1, 0.5f);
  animator->setTrigger("Roar");
  game.frames(15);
  animator->setEnabled(false);
  game.frames(60);
  EXPECT_FLOAT_EQ(animator->phase(), 0.25f);
  animator->setEnabled(true);
  game.frames(15);
  EXPECT_EQ(grabs(), 1);
}

// `grabs` says whether the second event at the same moment is still called after `firstMethod` has
// run.
struct ReentryCase {
  const char* name;
  const char* firstMethod;  // called at 0.5 s, before the grab at the same moment
  bool grabs;
};

class EventChangingTheAnimator : public AnimatorTest, public ::testing::WithParamInterface<ReentryCase> {};

// Both events fall due in the same frame, so the animator is partway through its list when the
// first method changes it. The old clip's second event must then be dropped, unless the first
// method left the animator alone.
TEST_P(EventChangingTheAnimator, StopsTheOldClipsRemainingEvents) {
  build(std::string(R"("states": [{"trigger": "Roar", "duration": 1, "events": [
             {"time": 0.5, "method": ")") +
        GetParam().firstMethod + R"("}, {"time": 0.5, "method": "girlposchange"}]},
             {"trigger": "Walk", "loop": true}])");
  pf::Ref<Ape> watcher(calls);
  animator->setTrigger("Roar");
  game.frames(90);
  // The expectation comes from the case's name: a case that destroys the object must have a name
  // beginning with "Destroy", and the others must not.
  ASSERT_EQ(static_cast<bool>(watcher), !std::string(GetParam().name).starts_with("Destroy"));
  if (watcher) {
    EXPECT_EQ(grabs(), GetParam().grabs ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Animator, EventChangingTheAnimator,
                         ::testing::Values(ReentryCase{"LeavesItAlone", "Hit", true},
                                           ReentryCase{"FiresAnotherTrigger", "Walk", false},
                                           ReentryCase{"SwitchesItOff", "SwitchOff", false},
                                           ReentryCase{"DestroysItsObject", "Vanish", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Girl" has an Ape but no Animator and the last call passes no object at all: both return false
// and warn, and neither leaves a trace line.
TEST_F(AnimatorTest, TheFreeTriggerHelperWarnsWithoutAnAnimator) {
  buildRoar(1, 0.5f);
  EXPECT_TRUE(pf::setTrigger(ape, "Roar"));
  EXPECT_FALSE(pf::setTrigger(world.findByName("Girl"), "Roar"));
  EXPECT_FALSE(pf::setTrigger(nullptr, "Roar"));
  EXPECT_EQ(game.logTexts("warning").size(), 2u);
  EXPECT_EQ(game.traceOf("trigger").size(), 1u);
}

// --- the simple clip animation --------------------------------------------------------------

struct ClipCase {
  // `fields` is pasted after the component's type like those of `build`; `run` plays the frames,
  // and `phase` and `playing` are what should hold afterwards.
  const char* name;
  const char* fields;
  std::function<void(pf::ClipAnimation&, TestEngine&)> run;
  float phase;
  bool playing;
};

class Clips : public AnimatorTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clips, PlayOnScaledTimeAndHoldWhenSwitchedOff) {
  const std::string text = std::string(R"({"objects": [{"name": "Thief", "components": [{"type": "ClipAnimation", )") +
                           GetParam().fields + "}]}]}";
  ASSERT_TRUE(pf::buildSceneText(world, text, "thief.json", {}, game.engine().log()).ok);
  auto* clip = world.findByName("Thief")->getComponent<pf::ClipAnimation>();
  GetParam().run(*clip, game);
  EXPECT_NEAR(clip->phase(), GetParam().phase, 1e-5);
  EXPECT_EQ(clip->isPlaying(), GetParam().playing);
  // The pose names the clip in every case, including the one that never started playing.
  EXPECT_EQ(clip->pose().clip, "struggle");
}

// 90 frames are 1.5 s of a 1 s clip: a loop is halfway through its second pass, while a play-once
// clip rests at 1 and no longer plays. Switching the component off, or time scale 0, freezes the
// phase but still counts as playing.
INSTANTIATE_TEST_SUITE_P(
    ClipAnimation, Clips,
    ::testing::Values(ClipCase{"Loops", R"("clip": "struggle", "duration": 1)",
                               [](pf::ClipAnimation&, TestEngine& g) { g.frames(90); }, 0.5f, true},
                      ClipCase{"PlaysOnceAndHoldsItsEnd", R"("clip": "struggle", "duration": 1, "loop": false)",
                               [](pf::ClipAnimation&, TestEngine& g) { g.frames(90); }, 1, false},
                      ClipCase{"SwitchedOffHolds", R"("clip": "struggle", "duration": 1)",
                               [](pf::ClipAnimation& c, TestEngine& g) {
                                 // Half the clip plays before the switch and as many frames follow
                                 // it, so a clip that went on would end its pass instead of
                                 // staying at 0.5.
                                 g.frames(30);
                                 c.setEnabled(false);
                                 g.frames(30);
                               },
                               0.5f, true},
                      ClipCase{"HeldAtTimeScaleZero", R"("clip": "struggle", "duration": 1)",
                               [](pf::ClipAnimation&, TestEngine& g) {
                                 // 15 frames bring the phase to 0.25, and the 60 at scale 0 must
                                 // leave it there.
                                 g.frames(15);
                                 g.engine().time().setTimeScale(0);
                                 g.frames(60);
                               },
                               0.25f, true},
                      ClipCase{"WaitsForPlay", R"("clip": "struggle", "playAutomatically": false)",
                               [](pf::ClipAnimation&, TestEngine& g) { g.frames(30); }, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
