// The camera of a story level and the dispatch of its ending: the intro moves to the board, taps
// held until the board view is reached, the flight back once the board is cleared with the
// delays of each mode, pausing, and the fail view.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/math/quat.h"
#include "platform/scene/object.h"
#include "puzzle/GameManager.h"
#include "puzzle/TouchDrop.h"
#include "support/story_stage.h"

using testing_support::StoryStage;
using Modes = GameManager::Modes;

namespace {
using testing_support::kSlack;
using testing_support::onceNear;

// Within float error of the view's rotation (the views differ by 10 degrees or more).
bool facesLike(const pf::Object& cam, const pf::Object& view) {
  // Compares rotations only. The camera turns at once but travels over time, so it can face a view
  // long before it stands there.
  return pf::angleBetween(cam.rotation(), view.rotation()) < 0.5f;
}
bool standsAt(const pf::Object& cam, const pf::Object& view) {
  // Compares positions only, and closely enough that a camera still travelling towards the view
  // does not pass.
  return (cam.position() - view.position()).length() < 1e-3f;
}
}  // namespace

struct IntroCase {
  const char* name;
  Modes mode;
};

class CameraIntro : public ::testing::TestWithParam<IntroCase> {};

TEST_P(CameraIntro, TurnsToTheBoardAtThreeSecondsAndAcceptsTapsWhenTheMoveEnds) {
  StoryStage s(GetParam().mode);
  pf::Object& cam = s.object("StoryCam");
  // Only this mode has an extra move before the board, so the other case skips the check at 2 s.
  const bool fight = GetParam().mode == Modes::Wednesday;
  if (fight) {
    s.runUntil(2.0);
    EXPECT_TRUE(standsAt(cam, s.object("WedView"))) << "2 s linear move to the fight's opening view";
  }
  // Each moment is checked from both sides, just before and just after, which shows that the
  // change happens then and not merely by then.
  s.runUntil(3.0 - kSlack);
  EXPECT_TRUE(facesLike(cam, s.object("StoryView")));
  EXPECT_FALSE(s.gm().test);
  s.runUntil(3.0 + kSlack);
  EXPECT_TRUE(facesLike(cam, s.object("BoardView"))) << "the rotation jumps as the move begins";
  // `test` goes up as the move begins, but TouchDrop's `start` waits for its end. The move lasts
  // 2.5 s, so taps count from 3 + 2.5 = 5.5 s.
  EXPECT_TRUE(s.gm().test);
  EXPECT_FALSE(TouchDrop::instance->start);
  s.runUntil(5.5 - kSlack);
  EXPECT_FALSE(standsAt(cam, s.object("BoardView")));
  EXPECT_FALSE(TouchDrop::instance->start);
  s.runUntil(5.5 + kSlack);
  EXPECT_TRUE(standsAt(cam, s.object("BoardView")));
  EXPECT_TRUE(TouchDrop::instance->start);
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraIntro,
                         ::testing::Values(IntroCase{"Tiger", Modes::Tiger}, IntroCase{"Wednesday", Modes::Wednesday}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraIntro, TapsBeforeTheBoardViewIsReachedAreIgnored) {
  StoryStage s(Modes::Pig);
  s.runUntil(1);
  s.tap("Bolt1");
  // Late in the move but before its end at 5.5 s, so this tap is still too early.
  s.runUntil(5.3);
  s.tap("Bolt1");
  EXPECT_TRUE(s.soundTimes("Bolt").empty()) << "no bolt was lifted";
  s.runUntil(5.6);
  s.tap("Bolt1");
  // One sound for three taps: the two early ones were dropped, not stored up and played when the
  // board view was reached.
  EXPECT_EQ(s.soundTimes("Bolt").size(), 1u);
}

struct DispatchCase {
  const char* name;
  Modes mode;
  // Whether clearing the board starts the flight back; `once` is expected to follow it.
  bool fliesBack;
  double chaseAt;     // seconds after the clear the police man gets "Chase"; < 0: never
  double kingKongAt;  // the "KingKong" sound; < 0: never
};

class StoryDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(StoryDispatch, FliesBackAfterTheCountsMeetWithTheModesDelays) {
  const DispatchCase& c = GetParam();
  StoryStage s(c.mode);
  pf::Object& cam = s.object("StoryCam");
  s.runUntil(6);
  if (c.mode == Modes::Null) s.gm().winning();  // an ordinary level, already won
  s.clearBoard();
  // The times below are offsets from this moment, so they do not depend on when the board was
  // cleared.
  const double cleared = s.now();
  s.game.frames(1);
  // A single frame after the clear is enough for the dispatch to have been made, well before the
  // camera moves.
  EXPECT_EQ(s.gm().once, c.fliesBack);
  EXPECT_FALSE(s.gm().completed);
  s.runUntil(cleared + 2.25 - kSlack);
  EXPECT_TRUE(facesLike(cam, s.object("BoardView")));
  // The turn comes 2.25 s after the clear. The flight then takes 2.5 s, which gives the 4.75 s
  // used for the endings.
  s.runUntil(cleared + 2.25 + kSlack);
  EXPECT_EQ(facesLike(cam, s.object("StoryView")), c.fliesBack);
  // Later than the last event in the table, at 6.25 s, so a sound or trigger missing from the
  // lists really did not happen.
  s.runUntil(cleared + 9);
  EXPECT_EQ(standsAt(cam, s.object("StoryView")), c.fliesBack);
  EXPECT_EQ(s.gm().once, c.fliesBack);

  // The move back ends 4.75 s after the clear and the ending opens the door (the ape's falls).
  const bool swings = c.fliesBack && c.mode != Modes::Kingkong;
  if (swings) {
    EXPECT_TRUE(onceNear(s.soundTimes("Door"), cleared + 4.75));
  } else {
    EXPECT_TRUE(s.soundTimes("Door").empty());
  }
  if (c.mode == Modes::Kingkong) {
    EXPECT_TRUE(onceNear(s.triggerTimes("Ape", "Roar"), cleared + 4.75));
  }

  auto chases = s.triggerTimes("policeMan", "Chase");
  // A negative time in the table stands for "no such event", and then the list has to be empty.
  if (c.chaseAt >= 0) {
    EXPECT_TRUE(onceNear(chases, cleared + c.chaseAt)) << "0.25 s of scaled time after the real-time delay";
  } else {
    EXPECT_TRUE(chases.empty());
  }
  auto roar = s.soundTimes("KingKong");
  // For KingKong1 the sound comes at 4.2 s and the chase 0.25 s later, at 4.45 s, both before the
  // camera arrives at 4.75 s.
  if (c.kingKongAt >= 0) {
    EXPECT_TRUE(onceNear(roar, cleared + c.kingKongAt));
  } else {
    EXPECT_TRUE(roar.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StoryDispatch,
    ::testing::Values(DispatchCase{"Tiger", Modes::Tiger, true, 6.25, -1},
                      DispatchCase{"Elephant", Modes::Elephant, true, 6.25, -1},
                      DispatchCase{"Pig", Modes::Pig, true, 6.25, -1},
                      DispatchCase{"BirdsCats", Modes::BirdsCats, true, -1, -1},
                      DispatchCase{"Dogs", Modes::Dogs, true, -1, -1},
                      DispatchCase{"Wednesday", Modes::Wednesday, true, -1, -1},
                      DispatchCase{"Kingkong", Modes::Kingkong, true, -1, -1},
                      DispatchCase{"KingKong1", Modes::KingKong1, true, 4.45, 4.2},
                      DispatchCase{"OrdinaryLevelAlreadyWon", Modes::Null, false, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoryDispatch, APauseRightAfterTheClearHoldsTheCameraButNotTheRealTimeDelays) {
  StoryStage s(Modes::KingKong1);
  pf::Object& cam = s.object("StoryCam");
  s.runUntil(6);
  s.clearBoard();
  const double cleared = s.now();
  // This frame lets the dispatch start its waits before time stops; the pause is meant to catch
  // them already running.
  s.game.frames(1);
  s.game.engine().time().setTimeScale(0);
  // Runs on although the time scale is 0, so the 6 s are counted on a clock the pause does not
  // stop.
  s.runUntil(cleared + 6);
  EXPECT_TRUE(onceNear(s.soundTimes("KingKong"), cleared + 4.2)) << "real time runs on";
  EXPECT_TRUE(facesLike(cam, s.object("BoardView"))) << "callcamMove waits on scaled time";
  EXPECT_TRUE(s.object("sleepeffect").activeSelf()) << "the chase's first wait is scaled too";

  s.game.engine().time().setTimeScale(1);
  const double resumed = s.now();
  // The 2.25 s wait had barely begun when the pause came, so almost all of it is still to run: no
  // turn at 2.2 s, but one by 2.3 s.
  s.runUntil(resumed + 2.2);
  EXPECT_TRUE(facesLike(cam, s.object("BoardView")));
  // The real-time delay ran out during the pause at 4.2 s, which leaves only the scaled 0.25 s to
  // wait after the resume.
  EXPECT_TRUE(onceNear(s.triggerTimes("policeMan", "Chase"), resumed + 0.25));
  s.runUntil(resumed + 2.3);
  EXPECT_TRUE(facesLike(cam, s.object("StoryView")));
}

struct FailCase {
  const char* name;
  Modes mode;
  // False for a mode that takes the failure without moving the camera or triggering the animal.
  bool showsFailView;
};

class FailView : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailView, FailSetFromTheStartPlaysOnTheFirstFrameAndNoEndingFollows) {
  const FailCase& c = GetParam();
  StoryStage s(c.mode);
  // Set before any frame has run, so the very first update already finds it.
  s.gm().Fail = true;
  pf::Object& cam = s.object("StoryCam");
  s.game.frames(1);
  // Set in every mode, even where no fail view is shown. It is therefore already up when the board
  // is cleared later, and no ending follows.
  EXPECT_TRUE(s.gm().once);
  EXPECT_EQ(facesLike(cam, s.object("FailView")), c.showsFailView);
  s.runUntil(2);
  auto fails = s.triggerTimes("Animal", "Fail");
  if (c.showsFailView) {
    EXPECT_TRUE(standsAt(cam, s.object("FailView")));
    // The trigger is expected once, 1.5 s into the level, so running to 2 s is enough to see it.
    EXPECT_TRUE(onceNear(fails, 1.5));
  } else {
    EXPECT_TRUE(fails.empty());
  }
  s.runUntil(6);
  s.clearBoard();
  // Eight seconds after the clear, well past the 4.75 s at which the door or the roar would have
  // come.
  s.runUntil(14);
  EXPECT_FALSE(facesLike(cam, s.object("StoryView"))) << "no flight back";
  EXPECT_TRUE(s.soundTimes("Door").empty());
  EXPECT_TRUE(s.triggerTimes("Ape", "Roar").empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, FailView,
                         ::testing::Values(FailCase{"Pig", Modes::Pig, true},
                                           FailCase{"Kingkong", Modes::Kingkong, true},
                                           FailCase{"Tiger", Modes::Tiger, false}),
                         [](const auto& info) { return std::string(info.param.name); });
