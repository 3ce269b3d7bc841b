// The story endings once the camera is back on the story view: the big cat, the running
// animals, the scattering flock with its police chase, the giant ape and the fight, followed
// through the trace (triggers, sounds, the win) at the moments they are due.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "platform/engine.h"
#include "platform/math/quat.h"
#include "platform/path/spline_follower.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/tween/tween_manager.h"
#include "puzzle/GameManager.h"
#include "story/KingKong.h"
#include "story/Wednesday.h"
#include "support/story_stage.h"

using testing_support::StoryStage;
using Modes = GameManager::Modes;

namespace {
using testing_support::kSlack;
using testing_support::onceNear;
// The stage's intro is over (the camera is on the board) by then.
constexpr double kPlaying = 6;

/// The level was won at this time ("Confetti"), exactly once.
::testing::AssertionResult wonOnceAt(StoryStage& s, double at) {
  // The count is checked apart from the time, so that a missing or repeated win is reported as a
  // number of wins.
  auto wins = s.soundTimes("Confetti");
  if (wins.size() != 1) return ::testing::AssertionFailure() << wins.size() << " wins";
  return onceNear(wins, at);
}

/// Runs the stage's intro to its end.
void playing(StoryStage& s) { s.runUntil(kPlaying); }
}  // namespace

// The times chain from the opening call at t0: the door takes 1 s, the walk and the attack begin
// at t0 + 1, the lunge at t0 + 2.5, the thief falls at t0 + 2.9 and the win comes at t0 + 6.
// Running on to t0 + 8 leaves 2 s in which a second win would show up.
TEST(TigerEnding, DoorThenWalkLungeFallAndTheWinFiveSecondsAfterTheAttackBegan) {
  StoryStage s(Modes::Tiger);
  playing(s);
  pf::Object& door = s.object("cagedoor");
  // Copied before the door moves, so that the swing can be measured against it afterwards.
  const pf::Quat closed = door.rotation();
  const double t0 = s.now();
  s.gm().DoorOpen();
  s.runUntil(t0 + 8);

  EXPECT_TRUE(onceNear(s.soundTimes("Door"), t0));
  EXPECT_NEAR(pf::angleBetween(closed, door.rotation()), 120, 0.1);
  EXPECT_TRUE(onceNear(s.soundTimes("Cheetah"), t0 + 1)) << "when the door has opened";
  const double attack = t0 + 1;
  EXPECT_TRUE(onceNear(s.triggerTimes("Animal", "Walk"), attack));
  // This trigger is set again on each frame of the lunge, so its start is the first entry, and the
  // count is only held above a minimum.
  auto lunge = s.triggerTimes("Animal", "Attack");
  ASSERT_FALSE(lunge.empty());
  EXPECT_NEAR(lunge.front(), attack + 1.5, kSlack);
  EXPECT_GT(lunge.size(), 30u) << "the lunge's steps repeat on every frame it moves";
  auto falls = s.triggerTimes("thief", "Fall");
  ASSERT_FALSE(falls.empty());
  EXPECT_NEAR(falls.front(), lunge.front() + 0.4, 1e-3);
  auto runs = s.triggerTimes("player", "Run");
  ASSERT_FALSE(runs.empty());
  // The player starts running on the same frame as the lunge, hence a tolerance far tighter than
  // the one for timed steps.
  EXPECT_NEAR(runs.front(), lunge.front(), 1e-3);
  auto* follower = s.object("player").getComponent<pf::SplineFollower>();
  EXPECT_TRUE(follower->enabled());
  EXPECT_TRUE(follower->hasPath());
  EXPECT_TRUE(wonOnceAt(s, attack + 5));
}

struct RunOffCase {
  // Also used as the suffix of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  Modes mode;
  float drop;         // metres the animal drops at once
  const char* sound;  // played with its run-off tween; "" for none
};

class RunOffEnding : public ::testing::TestWithParam<RunOffCase> {};

// The drop happens at once and the tween starts about 0.3 s later, so the position is sampled on
// both sides of that moment: at 0.1 s only y has changed (by 1.5 for the pig), and at 0.4 s x has
// grown as well.
TEST_P(RunOffEnding, RunsDropsAndSetsOffItsTweenAMomentLater) {
  const RunOffCase& c = GetParam();
  StoryStage s(c.mode);
  playing(s);
  pf::Object& animal = s.object("Animal");
  const pf::Vec3 start = animal.position();
  const double t0 = s.now();
  s.gm().AnimalAnimation();
  s.runUntil(t0 + 0.1);
  EXPECT_TRUE(onceNear(s.triggerTimes("Animal", "Run"), t0));
  EXPECT_NEAR(animal.position().y, start.y - c.drop, 1e-4);
  EXPECT_FLOAT_EQ(animal.position().x, start.x) << "its tween has not begun";
  s.runUntil(t0 + 0.4);
  EXPECT_GT(animal.position().x, start.x);
  // An empty string starts with its terminating zero, so the case without a sound skips this
  // check.
  if (*c.sound) {
    EXPECT_TRUE(onceNear(s.soundTimes(c.sound), t0 + 0.3));
  }
  // Adding both counts catches the wrong animal as well as a repeat: an elephant level that also
  // played "Pig" would give 2 instead of 1.
  EXPECT_EQ(s.soundTimes("Elephant").size() + s.soundTimes("Pig").size(), *c.sound ? 1u : 0u) << "no other animal's";
}

INSTANTIATE_TEST_SUITE_P(Modes, RunOffEnding,
                         ::testing::Values(RunOffCase{"Elephant", Modes::Elephant, 0, "Elephant"},
                                           RunOffCase{"Pig", Modes::Pig, 1.5f, "Pig"},
                                           RunOffCase{"KingKong1", Modes::KingKong1, 0.5f, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FlockCase {
  const char* name;
  int firstGroup, secondGroup;  // members of birds and birds2 (Bird1.. then the next ones)
  // Copied to the controller's Birds and cats flags, which decide the flights and their sounds.
  bool birds, cats;
  // When false, the controller's policeMan is cleared: the flock still scatters, but no chase and
  // no win follow.
  bool withPolice;
  std::vector<std::string> sounds;  // the animal sounds, in order
  std::size_t policeRuns;           // "Police" sounds, all about 2.05 s after the flights
};

class FlockEnding : public ::testing::TestWithParam<FlockCase> {};

// The flights start at t0, the police sounds fall at about t0 + 2.05 and the win at t0 + 5.05, 3 s
// after them. However many chase runs are started, one win is expected; with none, the level must
// stay unwon.
TEST_P(FlockEnding, ScattersAndEachChaseRunCallsThePoliceWithOneWin) {
  const FlockCase& c = GetParam();
  StoryStage s(Modes::BirdsCats);
  GameManager& gm = s.gm();
  const char* names[] = {"Bird1", "Bird2", "Bird3", "Bird4"};
  // Names are dealt out in order: with groups of 3 and 1, Bird1 to Bird3 go to birds and Bird4 to
  // birds2.
  for (int i = 0; i < c.firstGroup + c.secondGroup; ++i)
    (i < c.firstGroup ? gm.birds : gm.birds2).push_back(&s.object(names[i]));
  gm.Birds = c.birds;
  gm.cats = c.cats;
  // Set beforehand so that finding it false at the end proves that the ending cleared it.
  gm.keycollect = true;
  if (!c.withPolice) gm.policeMan = nullptr;
  playing(s);
  const double t0 = s.now();
  gm.birdscats();
  s.runUntil(t0 + 8);

  // Other sounds, the police among them, are left out so that the order of the animal sounds can
  // be compared exactly.
  std::vector<std::string> sounds;
  for (const auto& l : s.game.traceOf("sound"))
    if (l["name"] == "Birds" || l["name"] == "Cats") sounds.push_back(l["name"]);
  EXPECT_EQ(sounds, c.sounds);
  for (int i = 0; i < c.firstGroup + c.secondGroup; ++i) {
    EXPECT_TRUE(onceNear(s.triggerTimes(names[i], "Fly"), t0));
    pf::Vec3 p = s.object(names[i]).position();
    // Landing places are held to a box rather than to a point, so this checks the limits of the
    // scatter and not one exact spot.
    EXPECT_TRUE(p.x >= -1.14f && p.x <= 1.14f && p.y >= -4 && p.y <= 0 && p.z >= -1 && p.z <= -0.3f)
        << names[i] << " landed at " << p.x << ", " << p.y << ", " << p.z;
  }
  // The perch grows only through a landing, so a case without animals has nothing to check here.
  if (c.firstGroup + c.secondGroup > 0) {
    EXPECT_FLOAT_EQ(s.object("Perch").localScale().x, 2) << "landing tweens played";
  }
  EXPECT_FALSE(gm.keycollect);

  auto police = s.soundTimes("Police");
  // Stops here on a wrong count, since the number of police runs also decides below whether a win
  // is due.
  ASSERT_EQ(police.size(), c.policeRuns);
  for (double t : police) EXPECT_NEAR(t, t0 + 2.05, kSlack);
  if (c.policeRuns > 0) {
    EXPECT_TRUE(wonOnceAt(s, t0 + 5.05));
  } else {
    EXPECT_FALSE(UIManager::INSTANCE->win);
  }
}

// With one group, police runs are its members times the flights: 3 birds flying once give 3, and
// with birds and cats both set 3 x 2 = 6. With a second group only its members count, so 3 and 1
// give 1. No animals or no policeman gives 0, though "Birds" is still heard twice.
INSTANTIATE_TEST_SUITE_P(
    Flocks, FlockEnding,
    ::testing::Values(FlockCase{"ThreeBirds", 3, 0, true, false, true, {"Birds", "Birds"}, 3},
                      FlockCase{"BothGroupsChaseOnlyForTheSecond", 3, 1, true, false, true, {"Birds", "Birds"}, 1},
                      FlockCase{"BirdsAndCatsFlyTwice", 3, 0, true, true, true, {"Birds", "Cats", "Birds"}, 6},
                      FlockCase{"CatsAlone", 2, 0, false, true, true, {"Cats"}, 2},
                      FlockCase{"NoAnimals", 0, 0, true, false, true, {"Birds", "Birds"}, 0},
                      FlockCase{"NoPoliceMan", 3, 0, true, false, false, {"Birds", "Birds"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ApeCase {
  const char* name;
  // Whether the test makes the grab itself by calling girlposchange; without that call the ending
  // must stop short of the win.
  bool grabs;
};

class ApeEnding : public ::testing::TestWithParam<ApeCase> {};

// Door, roar and chain sound come at t0, the chains burst at t0 + 2.3, and the grab is made at t0
// + 3. The rest is timed from the grab, not from the door: the ape moves 2.5 s after it and the
// win comes 5.5 s after it, at t0 + 8.5.
TEST_P(ApeEnding, DoorFallsApeRoarsChainsBurstAndTheGrabLeadsToTheWin) {
  StoryStage s(Modes::Kingkong);
  playing(s);
  pf::Object& ape = s.object("Ape");
  pf::Object* chains[] = {&s.object("Chain1"), &s.object("Chain2")};
  const double t0 = s.now();
  s.gm().DoorOpen();
  s.game.frames(1);
  // Unlike the tiger's door, which swings open with a "Door" sound, this one is handed to physics
  // and must be silent.
  EXPECT_FALSE(s.object("cagedoor").getComponent<pf::Rigidbody>()->kinematic()) << "the door falls";
  EXPECT_TRUE(s.soundTimes("Door").empty());
  EXPECT_TRUE(onceNear(s.triggerTimes("Ape", "Roar"), t0));
  EXPECT_TRUE(onceNear(s.soundTimes("Chain"), t0));

  // The burst is bracketed: one look just before 2.3 s and one just after, so coming early fails
  // as surely as coming late.
  s.runUntil(t0 + 2.3 - kSlack);
  for (pf::Object* chain : chains) {
    EXPECT_TRUE(chain->getComponent<pf::Rigidbody>()->kinematic());
    EXPECT_NE(chain->parent(), nullptr) << "hangs still until the blast";
  }
  s.runUntil(t0 + 2.3 + kSlack);
  EXPECT_TRUE(KingKong::instance->chainblast);
  for (pf::Object* chain : chains) {
    EXPECT_FALSE(chain->getComponent<pf::Rigidbody>()->kinematic());
    EXPECT_EQ(chain->parent(), nullptr);
  }
  // A fresh upward push on every frame: each one rises faster than the last.
  float before = chains[0]->getComponent<pf::Rigidbody>()->velocity().y;
  // Gravity alone, or a single push, would let the upward speed fall from frame to frame; a steady
  // rise needs a new push each time.
  for (int i = 0; i < 5; ++i) {
    s.game.frames(1);
    float after = chains[0]->getComponent<pf::Rigidbody>()->velocity().y;
    EXPECT_GT(after, before) << "frame " << i;
    before = after;
  }

  pf::Object& girl = s.object("girl");
  const double grab = t0 + 3;
  s.runUntil(grab);
  // Taken before the grab, as the reference for whether the ape has moved forward.
  const pf::Vec3 apeAt = ape.position();
  if (GetParam().grabs) {
    ASSERT_TRUE(ape.getComponent<KingKong>()->callMethod("girlposchange"));
    EXPECT_FALSE(girl.activeSelf());
    // The girl herself is hidden and a copy under the ape's hand takes her place, so both halves
    // of the swap are checked.
    pf::Object& copy = s.object("dupgirl");
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.parent(), &s.object("ApeHand"));
    EXPECT_TRUE(onceNear(s.soundTimes("Girl"), grab));
  }
  s.runUntil(grab + 2.5 + kSlack * 2);
  // Comparing with the flag covers both cases: z must have grown after a grab and must not have
  // grown without one.
  EXPECT_EQ(ape.position().z > apeAt.z, GetParam().grabs) << "the ape's tween follows the grab by 2.5 s";
  s.runUntil(grab + 8);
  if (GetParam().grabs) {
    EXPECT_TRUE(wonOnceAt(s, grab + 5.5));
  } else {
    EXPECT_FALSE(UIManager::INSTANCE->win);
  }
}

INSTANTIATE_TEST_SUITE_P(Grab, ApeEnding, ::testing::Values(ApeCase{"Grabbed", true}, ApeCase{"NeverGrabbed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FightEnding, TriggersSoundsAndTheWinComeAtTheirMomentsAfterWeddone) {
  StoryStage s(Modes::Wednesday);
  playing(s);
  auto* punches = s.object("Hero").getComponent<pf::TweenManager>();
  const double t0 = s.now();
  s.gm().AnimalAnimation();  // the door has opened
  auto logs = s.game.logTexts("info");
  EXPECT_NE(std::find(logs.begin(), logs.end(), "Wednesday"), logs.end());

  // The punching tweens are switched on, off, on, off, on from 2.8 s.
  struct Switch {
    double at;
    // The state expected at that time, not a switch to make: the samples lie between the switching
    // moments.
    bool on;
  };
  for (Switch sw : {Switch{2.7, false}, Switch{3.0, true}, Switch{3.3, false}, Switch{5.8, true}, Switch{6.2, false},
                    Switch{7.2, true}}) {
    // Time only runs forward, so the samples above must stay in ascending order.
    s.runUntil(t0 + sw.at);
    EXPECT_EQ(punches->enabled(), sw.on) << "at " << sw.at << " s";
  }
  s.runUntil(t0 + 15);

  struct Due {
    const char* object;
    const char* trigger;
    // Seconds after t0 for each firing, in order; a missing or an extra one fails the count below.
    std::vector<double> at;
  };
  const Due due[] = {{"thief", "Backpunch", {2.8}},       {"thief", "Cpunch", {8.2}},
                     {"thief", "TRY", {10.2}},            {"HeroHand", "Run", {0.4, 10.2}},
                     {"HeroHand", "Punch", {1.4}},        {"HeroHand", "Finalpunch", {8.2}},
                     {"player", "Run", {7.8}}};
  for (const Due& d : due) {
    auto times = s.triggerTimes(d.object, d.trigger);
    // The counts must agree before the loop uses one index for both lists.
    ASSERT_EQ(times.size(), d.at.size()) << d.object << " " << d.trigger;
    for (std::size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], t0 + d.at[i], kSlack) << d.object << " " << d.trigger;
  }
  auto punchSounds = s.soundTimes("Punch");
  ASSERT_EQ(punchSounds.size(), 4u);
  // The sounds have their own times, apart from the triggers: the first comes 0.1 s after
  // Backpunch at 2.8, the last 0.1 s before Cpunch at 8.2.
  const double punchAt[] = {2.9, 5.7, 7.1, 8.1};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(punchSounds[i], t0 + punchAt[i], kSlack);
  EXPECT_TRUE(s.object("player").getComponent<pf::SplineFollower>()->hasPath());
  EXPECT_TRUE(wonOnceAt(s, t0 + 13.8));
  EXPECT_LT((s.object("Hero").position() - s.object("player").position()).length(), 1.5f)
      << "ran back to where the player character was";
}

struct JerkCase {
  const char* name;
  bool dead;
  const char* trigger;
  std::size_t punchSounds;
};

class ThiefJerk : public ::testing::TestWithParam<JerkCase> {};

// The methods are called directly, without starting the ending. With _dead false, thiefJerk sets
// Cpunch and plays a punch; with it true, it sets TRY silently.
TEST_P(ThiefJerk, ReactsByTheLevelsChoice) {
  StoryStage s(Modes::Wednesday);
  s.game.frames(1);
  Wednesday& fight = *Wednesday::instance;
  fight._dead = GetParam().dead;
  ASSERT_TRUE(fight.callMethod("thiefJerk"));
  EXPECT_EQ(s.triggerTimes("thief", GetParam().trigger).size(), 1u);
  EXPECT_EQ(s.soundTimes("Punch").size(), GetParam().punchSounds);
  // This sets TRY whatever the flag, so the total is 1 after Cpunch and 2 when thiefJerk had
  // already set TRY.
  ASSERT_TRUE(fight.callMethod("dead"));
  EXPECT_EQ(s.triggerTimes("thief", "TRY").size(), GetParam().dead ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Reactions, ThiefJerk,
                         ::testing::Values(JerkCase{"Alive", false, "Cpunch", 1}, JerkCase{"Dead", true, "TRY", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A board cleared in a story level's last seconds is not failed while its ending plays: the
// countdown stops when the board is cleared, as an ordinary level's does at its last coin burst.
class CountdownAtClear : public ::testing::TestWithParam<Modes> {};

// With 3 s left and about 15 s still to run, a countdown that went on would reach zero and play
// "TimeUp". Staying above 2.9 shows that it stopped within a tenth of a second of play, not merely
// before the end.
TEST_P(CountdownAtClear, StopsWhenTheBoardIsCleared) {
  StoryStage s(GetParam());
  playing(s);
  // If the countdown had never started, the checks at the end would pass without proving anything.
  ASSERT_TRUE(Timer::timerIsRunning);
  Timer::timeRemaining = 3;
  s.clearBoard();
  s.runUntil(kPlaying + 15);
  EXPECT_FALSE(Timer::timerIsRunning);
  EXPECT_GT(Timer::timeRemaining, 2.9f);
  EXPECT_TRUE(s.soundTimes("TimeUp").empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, CountdownAtClear,
                         ::testing::Values(Modes::Tiger, Modes::BirdsCats, Modes::Elephant, Modes::Wednesday,
                                           Modes::Pig, Modes::Kingkong, Modes::KingKong1, Modes::Dogs));
