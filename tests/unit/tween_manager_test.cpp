// The tween manager: switching it on and off drives the object's editor-configured tweens as
// configured, and calls by id (in code or by name from the scene) reach only the tweens meant.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "support/test_engine.h"

using pf::Vec3;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

/// What the punch's completion calls.
struct Hero : pf::Component {
  int landed = 0;
  void Landed() { ++landed; }
};

// The world reference comes from game, so game is declared first. The other pointers are null
// until build() sets them.
struct TweenManagerTest : ::testing::Test {
  TestEngine game{TestEngineOptions{}};
  pf::World& world = game.engine().world();
  pf::Object* hero = nullptr;
  pf::TweenManager* manager = nullptr;
  pf::TweenAnimation* punch = nullptr;
  pf::TweenAnimation* sway = nullptr;

  void SetUp() override {
    game.engine().registry().add<Hero>("Hero").method("Landed", &Hero::Landed);
    game.frames(1);
  }

  /// "Hero" at the origin with a TweenManager of `managerFields`, a 0.5 s "punch" forward by
  /// 1 m (calling Landed at its end) and a 1 s "sway" turning 30 degrees.
  void build(const std::string& managerFields) {
    // Neither tween has autoPlay, so only the manager or a direct call starts them. One drives the
    // position and the other the rotation, so they can run together without disturbing each other.
    // The manager stands before both of them in the component list.
    const std::string text = R"({"objects": [{"name": "Hero", "components": [{"type": "Hero"},
        {"type": "TweenManager", )" + managerFields + R"(},
        {"type": "TweenAnimation", "id": "punch", "kind": "localMove", "to": [0, 0, 1], "duration": 0.5,
         "ease": "Linear", "onCompleteTarget": "@Hero", "onCompleteMethod": "Landed"},
        {"type": "TweenAnimation", "id": "sway", "kind": "rotateBy", "to": [0, 30, 0], "duration": 1,
         "ease": "Linear"}]}]})";
    ASSERT_TRUE(pf::buildSceneText(world, text, "hero.json", {}, game.engine().log()).ok);
    ASSERT_TRUE(game.logTexts("error").empty()) << game.logTexts("error").front();
    ASSERT_TRUE(game.logTexts("warning").empty()) << game.logTexts("warning").front();
    hero = world.findByName("Hero");
    manager = hero->getComponent<pf::TweenManager>();
    // The components come back in the order of the scene text, the punch first. at() throws if one
    // of them is missing.
    auto all = hero->getComponents<pf::TweenAnimation>();
    punch = all.at(0);
    sway = all.at(1);
  }

  // Looks the component up on the object, so it may only be used while the hero exists.
  int landed() const { return hero->getComponent<Hero>()->landed; }
};

struct SwitchCase {
  const char* name;
  const char* fields;   // the manager's, besides "enabled": false
  // Metres along z, where the whole punch is 1 m.
  float zAfterOff;      // the punch's travel after 0.25 s on and then switching off
  bool playingAfterOff;
  int landedAfterOff;
};

class Switching : public TweenManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switching, OnPlaysTheTweensAndOffDoesWhatTheSceneSays) {
  build(std::string(R"("enabled": false, )") + GetParam().fields);
  game.frames(30);
  // Half a second has passed by now, enough for a whole punch if waking had started one.
  EXPECT_FALSE(punch->isPlaying()) << "off in the scene: nothing plays at wake";
  manager->setEnabled(true);
  EXPECT_TRUE(punch->isPlaying());
  EXPECT_TRUE(sway->isPlaying());
  // 15 frames are half of the 30 the punch needs, so switching off catches it at 0.5 m.
  game.frames(15);
  EXPECT_NEAR(hero->localPosition().z, 0.5f, 1e-5);
  manager->setEnabled(false);
  // No frame runs between switching off and these checks, so the configured action has to take
  // effect inside setEnabled().
  EXPECT_NEAR(hero->localPosition().z, GetParam().zAfterOff, 1e-5);
  EXPECT_EQ(punch->isPlaying(), GetParam().playingAfterOff);
  EXPECT_EQ(landed(), GetParam().landedAfterOff);
}

// Where "whenDisabled" is left out the punch goes back to 0 and stops. Kill leaves it at 0.5 m,
// complete takes it to 1 m and makes the call, and nothing lets it go on running. Two cases leave
// "whenEnabled" out, and the tweens must play there too.
INSTANTIATE_TEST_SUITE_P(
    TweenManager, Switching,
    ::testing::Values(SwitchCase{"RewindsByDefault", R"("whenEnabled": "restart")", 0, false, 0},
                      SwitchCase{"Kill", R"("whenDisabled": "kill")", 0.5f, false, 0},
                      SwitchCase{"Complete", R"("whenDisabled": "complete")", 1, false, 1},
                      SwitchCase{"Nothing", R"("whenEnabled": "play", "whenDisabled": "nothing")", 0.5f, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenManagerTest, SwitchedOnAgainItRestartsFromTheRestPose) {
  // The fight's exchange: on for 0.4 s, off, on again; each punch starts from where the hero stands.
  build(R"("enabled": false)");
  for (int round = 0; round < 3; ++round) {
    manager->setEnabled(true);
    // 24 of 30 frames give 0.8 m. If a round began where the last one had stopped, the later
    // rounds would not come to the same figure.
    game.frames(24);
    EXPECT_NEAR(hero->localPosition().z, 0.8f, 1e-5) << "round " << round;
    manager->setEnabled(false);
    EXPECT_EQ(hero->localPosition(), (Vec3{0, 0, 0}));
    game.frames(30);
  }
  // Rewinding is not completing: three broken-off punches never land.
  EXPECT_EQ(landed(), 0);
}

TEST_F(TweenManagerTest, EnabledInTheSceneItPlaysWhenItWakes) {
  build(R"("whenEnabled": "play")");
  game.frames(1);
  EXPECT_TRUE(punch->isPlaying());
  EXPECT_TRUE(sway->isPlaying()) << "also the tweens after the manager on the object";
  // Together with the frame before, this is more than the 30 frames of the punch, so its
  // completion has been called once.
  game.frames(31);
  EXPECT_EQ(landed(), 1);
}

struct ByIdCase {
  const char* name;
  std::function<void(pf::TweenManager&)> call;
  // Expected directly after the call, before any frame has run.
  bool punchPlaying, swayPlaying;
  int landed;
};

class ById : public TweenManagerTest, public ::testing::WithParamInterface<ByIdCase> {};

TEST_P(ById, ReachesOnlyTheTweensWithThatId) {
  // The manager stays switched off throughout, which keeps it from starting tweens by itself and
  // shows that calls by id work regardless.
  build(R"("enabled": false)");
  GetParam().call(*manager);
  EXPECT_EQ(punch->isPlaying(), GetParam().punchPlaying);
  EXPECT_EQ(sway->isPlaying(), GetParam().swayPlaying);
  EXPECT_EQ(landed(), GetParam().landed);
  EXPECT_TRUE(game.logTexts("warning").empty());
}

INSTANTIATE_TEST_SUITE_P(
    TweenManager, ById,
    ::testing::Values(ByIdCase{"PlayOne", [](pf::TweenManager& m) { m.play("punch"); }, true, false, 0},
                      ByIdCase{"PlayAll", [](pf::TweenManager& m) { m.play(""); }, true, true, 0},
                      ByIdCase{"CompleteOne", [](pf::TweenManager& m) { m.complete("punch"); }, false, false, 1},
                      ByIdCase{"KillOne",
                               [](pf::TweenManager& m) {
                                 m.play("");
                                 // Both tweens were started just before, so the punch still
                                 // playing shows that the kill reached the sway alone.
                                 m.kill("sway");
                               },
                               true, false, 0},
                      ByIdCase{"UnknownIdReachesNone", [](pf::TweenManager& m) { m.play("kick"); }, false, false, 0},
                      ByIdCase{"ByNameFromTheScene", [](pf::TweenManager& m) { m.callMethod("DOPlay", "sway"); },
                               false, true, 0},
                      ByIdCase{"TweensSwitchedOffIgnoreCalls",
                               [](pf::TweenManager& m) {
                                 // A tween switched off this way is passed over by the play that
                                 // follows, while the other one starts.
                                 m.setTweensEnabled("punch", false);
                                 m.play("");
                               },
                               false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenManagerTest, RestartAfterACompletedPlayStartsFromWhereThatPlayBegan) {
  // A relative turn restarted must end 30 degrees on from its first start, not 60.
  build(R"("enabled": false)");
  manager->play("sway");
  // One frame more than the 60 of the sway, so it has run out by itself.
  game.frames(61);
  ASSERT_NEAR(hero->localEulerAngles().y, 30, 1e-3);
  manager->restart("sway");
  // The restart must remember the first start even after the tween has ended, and go back there
  // before any frame runs.
  EXPECT_NEAR(hero->localEulerAngles().y, 0, 1e-3);
  game.frames(61);
  EXPECT_NEAR(hero->localEulerAngles().y, 30, 1e-3);
}

TEST_F(TweenManagerTest, AListOfTweensDrivesThoseInsteadOfItsOwn) {
  // Built directly because the object needs a tween of its own and a child that carries another.
  // The list names only the child's, by its path from the root.
  const std::string text = R"({"objects": [{"name": "Hero", "components": [
      {"type": "TweenManager", "enabled": false, "tweens": ["@Hero/Fist"]},
      {"type": "TweenAnimation", "kind": "localMove", "to": [0, 1, 0]}],
      "children": [{"name": "Fist", "components": [{"type": "TweenAnimation", "kind": "localMove", "to": [0, 0, 1]}]}]}]})";
  ASSERT_TRUE(pf::buildSceneText(world, text, "hero.json", {}, game.engine().log()).ok);
  pf::Object* h = world.findByName("Hero");
  h->getComponent<pf::TweenManager>()->setEnabled(true);
  EXPECT_TRUE(h->find("Fist")->getComponent<pf::TweenAnimation>()->isPlaying());
  // With a list given, the tween on the manager's own object is left alone.
  EXPECT_FALSE(h->getComponent<pf::TweenAnimation>()->isPlaying());
}

TEST_F(TweenManagerTest, DestroyingTheObjectDoesNotRewindOrWarn) {
  build(R"("whenEnabled": "play")");
  // A quarter of a second in, both tweens are still running when the object goes.
  game.frames(15);
  world.destroy(*hero);
  game.frames(2);
  EXPECT_TRUE(game.logTexts("warning").empty());
  // Destroying the object has to take its tweens along, or they would go on driving something that
  // no longer exists.
  EXPECT_EQ(game.engine().tweens().activeCount(), 0u);
}

}  // namespace
