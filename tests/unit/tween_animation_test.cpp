// Editor-configured tweens: set up in a scene file, played, restarted, completed (the named
// completion method called exactly once), played on enable, and inert while switched off.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/math/quat.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "support/test_engine.h"

using pf::Vec3;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

/// What a lock's opening animation calls when it ends.
struct Lock : pf::Component {
  // A count rather than a flag, so that a completion reported twice is seen.
  int locked = 0;
  void Locked() { ++locked; }
};

struct TweenAnimationTest : ::testing::Test {
  // Declared before the engine and so destroyed after it: the folder outlives everything that was
  // loaded from it.
  TempDir content;
  TestEngine game{TestEngineOptions{}};
  pf::World& world = game.engine().world();

  void SetUp() override {
    // The types and their callable methods must be registered before a scene that names them is
    // built.
    auto& r = game.engine().registry();
    // As the engine registers them (platform_components.cpp).
    r.add<pf::TweenAnimation>("TweenAnimation")
        .method("Play", &pf::TweenAnimation::play)
        .method("Complete", &pf::TweenAnimation::complete)
        .method("Kill", &pf::TweenAnimation::kill);
    r.add<pf::UiImage>("UiImage");
    r.add<pf::TextLabel>("TextLabel");
    r.add<Lock>("Lock").method("Locked", &Lock::Locked);
    // Uses up the clock's first frame, which adds no time, so that frames(30) later is exactly
    // half a second.
    game.frames(1);
  }

  /// Builds a lock object ("locking") carrying `animation` (a TweenAnimation's fields as JSON,
  /// without the type) and a Lock, plus a key object with its own Lock, placed at x = 1.
  void build(const std::string& animation, const std::string& extraComponents = "") {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read below. The extra components go in between the Lock and the animation and
    // bring their own leading comma.
    std::ofstream(content.path() / "scene.json")
        << R"({"objects": [{"name": "locking", "position": [1, 0, 0], "components": [{"type": "Lock"})"
        << extraComponents << R"(, {"type": "TweenAnimation", )" << animation << "}]}]}";
    ASSERT_TRUE(pf::buildSceneFile(world, content.path() / "scene.json", content.path(), game.engine().log()).ok);
    ASSERT_TRUE(game.logTexts("error").empty()) << game.logTexts("error").front();
    object = world.findByName("locking");
    ASSERT_NE(object, nullptr);
    anim = object->getComponent<pf::TweenAnimation>();
    lock = object->getComponent<Lock>();
  }

  // These three are filled in by build() and are null before it.
  pf::Object* object = nullptr;
  pf::TweenAnimation* anim = nullptr;
  Lock* lock = nullptr;
};

// From its place at (1, 0, 0) the object rises 3 m in 30 frames, 0.1 m a frame. The ease is linear
// so that positions on the way can be predicted. The completion target is the object itself.
const char* kOpening = R"("kind": "move", "to": [1, 3, 0], "duration": 0.5, "ease": "Linear",
                          "onCompleteTarget": "@locking", "onCompleteMethod": "Locked")";

TEST_F(TweenAnimationTest, PlayRunsTheConfiguredTweenAndCallsTheMethodAtItsEnd) {
  build(kOpening);
  EXPECT_FALSE(anim->isPlaying());
  game.frames(10);
  EXPECT_EQ(object->position(), (Vec3{1, 0, 0})) << "nothing moves until played";
  anim->play();
  EXPECT_TRUE(anim->isPlaying());
  // 15 of the 30 frames give half the rise, 1.5 m, and the completion must not have been called
  // yet.
  game.frames(15);
  EXPECT_NEAR(object->position().y, 1.5f, 1e-5);
  EXPECT_EQ(lock->locked, 0);
  game.frames(15);
  EXPECT_EQ(object->position(), (Vec3{1, 3, 0}));
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(lock->locked, 1);
  // A finished tween must not call its method again on later frames.
  game.frames(60);
  EXPECT_EQ(lock->locked, 1);
}

struct CompleteCase {
  const char* name;
  // Brings the animation into some state; whichever it is, complete() must lead to the same
  // result.
  std::function<void(TestEngine&, pf::TweenAnimation&)> before;  // what happened before complete()
};

class Completing : public TweenAnimationTest, public ::testing::WithParamInterface<CompleteCase> {};

// The end position and the call are checked with no frame in between, so complete() has to do both
// before it returns.
TEST_P(Completing, JumpsToTheEndAndCallsTheMethodOnce) {
  build(kOpening);
  GetParam().before(game, *anim);
  anim->complete();
  EXPECT_EQ(object->position(), (Vec3{1, 3, 0}));
  EXPECT_EQ(lock->locked, 1);
  EXPECT_FALSE(anim->isPlaying());
  // The second call finds nothing left to complete, so it must neither call the method nor move
  // the object, now or during the next second.
  anim->complete();  // already at its end
  game.frames(60);
  EXPECT_EQ(lock->locked, 1);
  EXPECT_EQ(object->position(), (Vec3{1, 3, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    TweenAnimation, Completing,
    ::testing::Values(CompleteCase{"NeverPlayed", [](TestEngine&, pf::TweenAnimation&) {}},
                      CompleteCase{"HalfWay",
                                   [](TestEngine& g, pf::TweenAnimation& a) {
                                     a.play();
                                     g.frames(15);
                                   }},
                      CompleteCase{"WaitingOutItsDelay",
                                   [](TestEngine& g, pf::TweenAnimation& a) {
                                     // The delay is set before play(). After a quarter of a second
                                     // the 2 s wait is still running and the object hasn't moved.
                                     a.delay = 2;
                                     a.play();
                                     g.frames(15);
                                   }},
                      CompleteCase{"LoopingForever",
                                   [](TestEngine& g, pf::TweenAnimation& a) {
                                     // With -1 the loops have no last one. 100 frames are a little
                                     // over three rounds of 30, and complete() must still settle
                                     // on the end value.
                                     a.loops = -1;
                                     a.play();
                                     g.frames(100);
                                   }},
                      CompleteCase{"KilledHalfWay",
                                   [](TestEngine& g, pf::TweenAnimation& a) {
                                     a.play();
                                     g.frames(15);
                                     // The kill leaves the object at half height with no tween
                                     // running; a later complete() still takes it to the end and
                                     // makes the call.
                                     a.kill();
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenAnimationTest, ACompletedPlayIsNotCompletedAgain) {
  build(kOpening);
  anim->play();
  // Ten frames longer than the tween needs, so it has ended by itself and its call has been made.
  game.frames(40);
  ASSERT_EQ(lock->locked, 1);
  // A play that ran out counts as completed, so nothing is owed here. The next play() is what
  // makes another completion possible.
  anim->complete();
  EXPECT_EQ(lock->locked, 1);
  anim->play();  // a new play completes again
  anim->complete();
  EXPECT_EQ(lock->locked, 2);
}

TEST_F(TweenAnimationTest, KillStopsWhereItIsWithoutTheCall) {
  build(kOpening);
  anim->play();
  game.frames(15);
  // In contrast to complete(), the object stays at the height it had reached and the completion is
  // dropped for good.
  anim->kill();
  EXPECT_FALSE(anim->isPlaying());
  game.frames(60);
  EXPECT_NEAR(object->position().y, 1.5f, 1e-5);
  EXPECT_EQ(lock->locked, 0);
}

TEST_F(TweenAnimationTest, PlayingAgainWhileItRunsRestartsFromWhereThatPlayBegan) {
  // A turn by 90 degrees restarted half way must still end at 90, not 135.
  build(R"("kind": "rotateBy", "to": [0, 0, 90], "duration": 1, "ease": "Linear")");
  anim->play();
  game.frames(30);
  EXPECT_NEAR(object->localEulerAngles().z, 45, 1e-3);
  anim->play();
  // Checked before any frame runs: play() itself first puts the object back to where the
  // interrupted play began, then measures the relative turn from there.
  EXPECT_NEAR(object->localEulerAngles().z, 0, 1e-3);
  game.frames(60);
  EXPECT_NEAR(object->localEulerAngles().z, 90, 1e-3);
  EXPECT_FALSE(anim->isPlaying());
}

// --- switching on and off -----------------------------------------------------------------

TEST_F(TweenAnimationTest, AutoPlayPlaysWhenTheComponentIsSwitchedOn) {
  // The opening leaves autoPlay out, and it doesn't play by itself; here the field is added to the
  // same text.
  build(std::string(kOpening) + R"(, "autoPlay": true)");
  EXPECT_TRUE(anim->isPlaying()) << "woke enabled in the scene";
  game.frames(10);
  // Switching off ends the tween for good. It is not a pause, and the completion is not called.
  anim->setEnabled(false);
  EXPECT_FALSE(anim->isPlaying()) << "switching off kills it";
  game.frames(60);
  EXPECT_EQ(lock->locked, 0);
  const float stoppedAt = object->position().y;
  // Only started and not finished is asked for; the exact height is left open.
  EXPECT_GT(stoppedAt, 0.0f);
  EXPECT_LT(stoppedAt, 3.0f);
  anim->setEnabled(true);
  EXPECT_TRUE(anim->isPlaying());
  // The target is an absolute position, so a play that begins part of the way up still ends at 3
  // m, after its full 30 frames.
  game.frames(30);
  EXPECT_EQ(object->position(), (Vec3{1, 3, 0}));
  EXPECT_EQ(lock->locked, 1);
}

struct OffCase {
  const char* name;
  std::function<void(pf::TweenAnimation&)> switchOff;
};

class SwitchedOff : public TweenAnimationTest, public ::testing::WithParamInterface<OffCase> {};

// Being switched off is not the same as never having been played: there complete() jumps to the
// end, while here it must be ignored just as play() is.
TEST_P(SwitchedOff, PlayAndCompleteDoNothing) {
  build(kOpening);
  GetParam().switchOff(*anim);
  anim->play();
  EXPECT_FALSE(anim->isPlaying());
  anim->complete();
  game.frames(60);
  EXPECT_EQ(object->position(), (Vec3{1, 0, 0}));
  EXPECT_EQ(lock->locked, 0);
  // The engine must hold no tween either, so that nothing can start moving once the object is
  // switched on again.
  EXPECT_EQ(game.engine().tweens().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    TweenAnimation, SwitchedOff,
    ::testing::Values(OffCase{"ComponentDisabled", [](pf::TweenAnimation& a) { a.setEnabled(false); }},
                      OffCase{"ObjectInactive", [](pf::TweenAnimation& a) { a.gameObject().setActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenAnimationTest, DestroyingTheComponentAloneEndsItsTweenWithoutTheCall) {
  build(kOpening);
  anim->play();
  game.frames(10);
  // Only the component is destroyed. The object lives on, so its position can show that the tween
  // no longer drives it.
  world.destroy(*anim);
  game.frames(60);
  EXPECT_EQ(lock->locked, 0);
  EXPECT_EQ(game.engine().tweens().activeCount(), 0u);
  EXPECT_LT(object->position().y, 3.0f);
}

// --- what each kind drives ----------------------------------------------------------------

struct KindCase {
  const char* name;
  const char* animation;  // fields after "kind"
  const char* components;  // extra components of the object, with a leading comma
  // Gets the whole object, because the value reached may sit on its transform or on one of its
  // other components.
  std::function<void(pf::Object&)> expectEnd;
};

class Kinds : public TweenAnimationTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(Kinds, EndOnTheirConfiguredValue) {
  build(GetParam().animation, GetParam().components);
  anim->play();
  // Each of these animations takes half a second in all, the yoyo as two legs of 0.25 s. That is
  // 30 frames, with one to spare.
  game.frames(31);
  EXPECT_FALSE(anim->isPlaying());
  // Most of the checks compare exactly, whatever the ease: the last step has to land on the
  // configured value itself, not near it.
  GetParam().expectEnd(*object);
  EXPECT_TRUE(game.logTexts("warning").empty());
}

// Alpha and fill are single numbers and are read from the first component of "to". The alpha case
// also shows that the label's other channels are left as they were, while the colour case replaces
// all four from its own "color" field.
INSTANTIATE_TEST_SUITE_P(
    TweenAnimation, Kinds,
    ::testing::Values(
        KindCase{"LocalMove", R"("kind": "localMove", "to": [0, 2, 5], "duration": 0.5)", "",
                 [](pf::Object& o) { EXPECT_EQ(o.localPosition(), (Vec3{0, 2, 5})); }},
        KindCase{"Scale", R"("kind": "scale", "to": [2, 2, 1], "duration": 0.5, "ease": "InQuad")", "",
                 [](pf::Object& o) { EXPECT_EQ(o.localScale(), (Vec3{2, 2, 1})); }},
        KindCase{"YoyoTwiceEndsWhereItBegan",
                 R"("kind": "move", "to": [1, 3, 0], "duration": 0.25, "loops": 2, "loopType": "Yoyo")", "",
                 [](pf::Object& o) { EXPECT_EQ(o.position(), (Vec3{1, 0, 0})); }},
        KindCase{"ColourOfAPicture", R"("kind": "color", "color": [1, 0, 0, 0.5], "duration": 0.5)",
                 R"(, {"type": "UiImage"})",
                 [](pf::Object& o) { EXPECT_EQ(o.getComponent<pf::UiImage>()->color, (pf::Color{1, 0, 0, 0.5f})); }},
        KindCase{"AlphaOfALabel", R"("kind": "alpha", "to": [0.25, 0, 0], "duration": 0.5, "ease": "OutQuad")",
                 R"(, {"type": "TextLabel", "color": [0, 1, 0, 1]})",
                 [](pf::Object& o) { EXPECT_EQ(o.getComponent<pf::TextLabel>()->color, (pf::Color{0, 1, 0, 0.25f})); }},
        KindCase{"FillOfAPicture", R"("kind": "fill", "to": [0.75, 0, 0], "duration": 0.5)",
                 R"(, {"type": "UiImage", "fillAmount": 0})",
                 [](pf::Object& o) { EXPECT_FLOAT_EQ(o.getComponent<pf::UiImage>()->fillAmount, 0.75f); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct PauseCase {
  const char* name;
  bool realTime;
  Vec3 after;  // where the object is 1 s after play() at time scale 0
};

class WhilePaused : public TweenAnimationTest, public ::testing::WithParamInterface<PauseCase> {};

// The 60 frames are a full second of real time, twice what the animation needs. By then the
// real-time one has finished and stopped playing, while the scaled one still counts as playing but
// hasn't left its start.
TEST_P(WhilePaused, OnlyARealTimeAnimationMoves) {
  build(std::string(kOpening) + (GetParam().realTime ? R"(, "realTime": true)" : ""));
  // Set before play(), so that not a single scaled step gets through.
  game.engine().time().setTimeScale(0);
  anim->play();
  game.frames(60);
  EXPECT_EQ(object->position(), GetParam().after);
  EXPECT_EQ(anim->isPlaying(), !GetParam().realTime);
}

INSTANTIATE_TEST_SUITE_P(TweenAnimation, WhilePaused,
                         ::testing::Values(PauseCase{"ScaledTimeHolds", false, {1, 0, 0}},
                                           PauseCase{"RealTimeRunsOn", true, {1, 3, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenAnimationTest, AColourAnimationWithNothingToColourWarnsAndDoesNotPlay) {
  // A text label has no fill amount to drive, and the object carries no picture.
  build(R"("kind": "fill", "to": [1, 0, 0])", R"(, {"type": "TextLabel"})");
  anim->play();
  EXPECT_FALSE(anim->isPlaying());
  // Exactly one warning is expected, and it has to name the object so that it can be found in the
  // scene.
  ASSERT_EQ(game.logTexts("warning").size(), 1u);
  EXPECT_NE(game.logTexts("warning")[0].find("locking"), std::string::npos);
}

TEST_F(TweenAnimationTest, ACompletionMethodNoComponentHasIsReported) {
  build(R"("kind": "move", "to": [0, 0, 0], "duration": 0.1, "onCompleteTarget": "@locking",
           "onCompleteMethod": "Opened")");
  // The move itself is valid, so the only thing left to report is the method's name. There must be
  // one warning in total, counting loading and completing together.
  anim->complete();
  ASSERT_EQ(game.logTexts("warning").size(), 1u);
  EXPECT_NE(game.logTexts("warning")[0].find("Opened"), std::string::npos);
}

TEST_F(TweenAnimationTest, AnUnknownKindInTheSceneFileIsReportedWithTheField) {
  // Written here instead of through build(), which insists on a log without errors.
  std::ofstream(content.path() / "scene.json")
      << R"({"objects": [{"name": "locking", "components": [{"type": "TweenAnimation", "kind": "spin"}]}]})";
  pf::buildSceneFile(world, content.path() / "scene.json", content.path(), game.engine().log());
  std::vector<std::string> errors = game.logTexts("error");
  std::vector<std::string> warnings = game.logTexts("warning");
  // The report may come as an error or as a warning. The lists are joined with the errors in
  // front, so the first entry is the one to check.
  errors.insert(errors.end(), warnings.begin(), warnings.end());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("'kind'"), std::string::npos) << errors[0];
}

// A completion call may play the animation again (a lock that re-arms itself).
struct Rearm : pf::Component {
  int calls = 0;
  void Again() {
    // The count goes up before the test, so the first and second calls play again and the third
    // ends the chain. Without the limit it would never stop.
    if (++calls < 3) gameObject().getComponent<pf::TweenAnimation>()->play();
  }
};

TEST_F(TweenAnimationTest, ACompletionThatPlaysAgainRunsANewPlay) {
  game.engine().registry().add<Rearm>("Rearm").method("Again", &Rearm::Again);
  build(R"("kind": "localMove", "to": [0, 1, 0], "duration": 0.1, "onCompleteTarget": "@locking",
           "onCompleteMethod": "Again")",
        R"(, {"type": "Rearm"})");
  auto* rearm = object->getComponent<Rearm>();
  anim->complete();
  // The play started from inside the completion must not be completed by the same complete() call;
  // it has to run its own time.
  EXPECT_EQ(rearm->calls, 1);
  EXPECT_TRUE(anim->isPlaying());
  // Two further plays of 6 frames each fit easily into 30 frames and bring the calls to three.
  game.frames(30);
  EXPECT_EQ(rearm->calls, 3);
  EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
