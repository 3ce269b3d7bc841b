// The power-ups: locks and the first unlock message, freeze time, unscrew, undo, and the reward
// panel of an empty counter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_rect.h"
#include "support/level_interface.h"

using testing_support::LevelInterface;
using testing_support::LevelInterfaceOptions;

namespace {

// Reads the object's own switch and ignores its parents, so a panel under a hidden parent still
// counts as shown. A null reference counts as hidden.
bool shown(const pf::Ref<pf::Object>& o) { return o && o->activeSelf(); }
// Lock pictures are found by their child position under the button: 2 by default, while undo
// carries them at both 1 and 2. Reordering a button's children in the scene breaks these checks.
bool lockShown(const pf::Ref<pf::Button>& b, std::size_t overlay = 2) {
  return b->gameObject().child(overlay)->activeSelf();
}

struct UnlockCase {
  const char* name;
  const char* prefs;
  bool freezeLocked, unscrewLocked;
  const char* message;  // "" when no unlock message shows
  bool freezeHand, unscrewHand;
  // Value of MsgShow after the level has started. The one flag is shared by both power-ups: once
  // it is 1, a newly unlocked unscrew stays silent, as in UnscrewAfterTheFreezeMessage.
  int msgShowAfter;
};
class UnlockMessage : public ::testing::TestWithParam<UnlockCase> {};

}  // namespace

TEST_P(UnlockMessage, OnlyTheFirstUnlockEverFoundIsAnnounced) {
  const UnlockCase& c = GetParam();
  LevelInterface level(LevelInterfaceOptions{.prefsJson = c.prefs});
  PowerUpManager& bar = level.bar();
  EXPECT_EQ(lockShown(bar.FreezBtn), c.freezeLocked);
  EXPECT_EQ(lockShown(bar.UnScrewBtn), c.unscrewLocked);
  EXPECT_TRUE(lockShown(bar.UndoBtn, 1) && lockShown(bar.UndoBtn, 2)) << "nothing unlocks undo";
  // Looks at the first character of the C string, so "" means that no message is expected and the
  // text comparison is skipped.
  const bool announced = *c.message != 0;
  EXPECT_EQ(shown(bar.MsgBoard), announced);
  if (announced) {
    EXPECT_EQ(bar.msgText->text(), c.message);
  }
  EXPECT_EQ(shown(bar.handfreeze), c.freezeHand);
  EXPECT_EQ(shown(bar.handunscrew), c.unscrewHand);
  // With "{}" the expected value is 0 and the fallback is -1, so the row passes only if starting
  // the level has stored the key.
  EXPECT_EQ(level.game.engine().prefs().getInt("MsgShow", -1), c.msgShowAfter) << "written even when absent";
}

// The function at the end turns each row's name into the test's name. GoogleTest needs these names
// to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Stores, UnlockMessage,
    ::testing::Values(
        UnlockCase{"NothingUnlocked", "{}", true, true, "", false, false, 0},
        UnlockCase{"FreezeJustUnlocked", R"({"Freez": 1})", false, true, "FREEZE TIME POWER UP UNLOCKED TRY IT NOW",
                   true, false, 1},
        UnlockCase{"FreezeAlreadyAnnounced", R"({"Freez": 1, "MsgShow": 1})", false, true, "", false, false, 1},
        UnlockCase{"UnscrewAfterTheFreezeMessage", R"({"Freez": 1, "Unscrew": 1, "MsgShow": 1})", false, false, "",
                   false, false, 1},
        UnlockCase{"BothNewFreezeFirst", R"({"Freez": 1, "Unscrew": 1})", false, false,
                   "FREEZE TIME POWER UP UNLOCKED TRY IT NOW", true, false, 1},
        UnlockCase{"UnscrewOnly", R"({"Unscrew": 1})", true, false, "UNSCREW POWER UP UNLOCKED TRY IT NOW", false,
                   true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
struct RefusalCase {
  const char* name;
  const char* prefs;
  // A pointer to the UIManager method behind the button, so one test body can serve freeze,
  // unscrew and undo.
  void (UIManager::*use)();
  const char* message;  // on the message panel, or "" when the reward panel opens
  const char* offer;    // on the reward panel
  // Which ad button the reward panel offers. Both are compared only in rows with an offer;
  // elsewhere their false is just a filler.
  bool freezeAd, unscrewAd;
};
class Refusal : public ::testing::TestWithParam<RefusalCase> {};
}  // namespace

TEST_P(Refusal, ALockedOrEmptyPowerUpOnlyExplains) {
  const RefusalCase& c = GetParam();
  LevelInterface level(LevelInterfaceOptions{.prefsJson = c.prefs});
  UIManager& ui = level.ui();
  (ui.*c.use)();
  level.game.frames(1);
  // Each row fills either the message or the offer, so this check and the one on RewardPanel
  // together require one panel open and the other closed.
  EXPECT_EQ(shown(ui.MsgPanel), *c.message != 0);
  if (*c.message) {
    EXPECT_EQ(ui.Msg->text(), c.message);
  }
  EXPECT_EQ(shown(ui.RewardPanel), *c.offer != 0);
  if (*c.offer) {
    EXPECT_EQ(ui.RewMsg->text(), c.offer);
    EXPECT_EQ(shown(ui.freezeTimerewardbutton), c.freezeAd);
    EXPECT_EQ(shown(ui.unscrewrewardButton), c.unscrewAd);
    EXPECT_FALSE(shown(ui.undorewardButton));
  }
  // A refusal must leave play untouched: no booster sound, the countdown still running, and no
  // bolt removal armed.
  EXPECT_EQ(level.sounds("Booster"), 0);
  EXPECT_TRUE(Timer::timerIsRunning);
  EXPECT_FALSE(ui.DestroyScrew);
}

// A missing unlock key leads to the level hint, and an unlocked power-up with a count of 0 leads
// to the ad offer. Undo answers the same with or without its key. MsgShow is 1 in the unlocked
// rows so that the unlock message stays out of the way.
INSTANTIATE_TEST_SUITE_P(
    Taps, Refusal,
    ::testing::Values(
        RefusalCase{"FreezeLocked", "{}", &UIManager::FreezTime, "PowerUp available after 3 levels", "", false, false},
        RefusalCase{"UnscrewLocked", "{}", &UIManager::Unscrew, "PowerUp available after 7 levels", "", false, false},
        RefusalCase{"FreezeEmpty", R"({"Freez": 1, "Freezcount": 0, "MsgShow": 1})", &UIManager::FreezTime, "",
                    "Watch Ad to Get Freeze Time Powerup", true, false},
        RefusalCase{"UnscrewEmpty", R"({"Unscrew": 1, "Unscrewcount": 0, "MsgShow": 1})", &UIManager::Unscrew, "",
                    "Watch Ad to Get Unscrew Powerup", false, true},
        RefusalCase{"UndoLocked", "{}", &UIManager::UndoMove, "Coming Soon !!!", "", false, false},
        RefusalCase{"UndoUnlocked", R"({"Undo": 1, "MsgShow": 1})", &UIManager::UndoMove, "Coming Soon !!!", "", false,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// The timeline checked here: 0.5 s wait, 0.8 s flight and about 0.6 s of swelling make 1.9 s
// during which the countdown still runs; then it stands still for 15 s.
TEST(PowerUps, FreezeFliesTheIconToTheTimerAndStopsTheCountdown19SecondsAfterTheTap) {
  LevelInterface level(LevelInterfaceOptions{.prefsJson = R"({"Freez": 1, "Freezcount": 1, "MsgShow": 1})"});
  UIManager& ui = level.ui();
  pf::Object& label = level.timerLabel().gameObject();
  // Measured on the canvas, because the flying icon hangs under the timer label and its anchored
  // position would not compare with the template's.
  const pf::Vec2 iconStart = ui.freezImg->getComponent<pf::UiRect>()->canvasRect().center;
  level.tap("FreezTime");  // the click is on the release frame
  // Baseline for the countdown check below, taken on the release frame, where the freeze begins.
  const float atTap = Timer::timeRemaining;

  ASSERT_GE(label.childCount(), 1u) << "the icon rides on the timer label";
  // The newest child is the last one. It is held as a Ref because it is tested again after the
  // icon has been destroyed, when a raw pointer would dangle.
  pf::Ref<pf::Object> icon(label.child(label.childCount() - 1));
  const pf::Vec2 start = icon->getComponent<pf::UiRect>()->canvasRect().center;
  EXPECT_NEAR(start.x, iconStart.x, 1e-3) << "it starts where the template sits on screen";
  EXPECT_NEAR(start.y, iconStart.y, 1e-3);
  // The counter's text follows in the per-frame refresh, so one frame must pass before the charge
  // shows as 1 going to 0.
  level.game.frames(1);
  EXPECT_EQ(level.bar().FreezecounterText->text(), "0");
  EXPECT_FALSE(ui.freezeTimerewardbutton->getComponent<pf::Button>()->interactable()) << "the ad offer is spent";

  level.game.seconds(1.3);  // 0.5 s wait, 0.8 s flight
  ASSERT_TRUE(icon);
  const pf::Vec3 landed = icon->getComponent<pf::UiRect>()->anchoredPosition;
  // The anchored position is relative to the label, the icon's parent; the screen test after it
  // confirms that this spot really lies on the label.
  EXPECT_NEAR(landed.x, 170, 1e-3);
  EXPECT_NEAR(landed.y, 42, 1e-3);
  EXPECT_TRUE(label.getComponent<pf::UiRect>()->containsScreenPoint(icon->getComponent<pf::UiRect>()->screenCenter()))
      << "it lands on the timer label";
  level.game.seconds(0.3);
  EXPECT_GT(label.localScale().x, 1.15f) << "swollen";
  EXPECT_TRUE(Timer::timerIsRunning) << "the countdown still runs while the label swells";

  level.game.seconds(0.3);  // 1.9 s after the tap
  EXPECT_FALSE(icon) << "burst and gone";
  EXPECT_FALSE(Timer::timerIsRunning);
  EXPECT_EQ(level.timerLabel().color, (pf::Color{0, 0, 1, 1})) << "blue while frozen";
  EXPECT_NEAR(label.localScale().x, 1, 1e-4);
  // The runs since the tap add up to one frame plus 1.3, 0.3 and 0.3 s. The tolerance of one and a
  // half frames at 60 per second, 0.025 s, absorbs that extra frame.
  EXPECT_NEAR(Timer::timeRemaining, atTap - 1.9f, 1.5f / 60);
  EXPECT_EQ(level.sounds("Booster"), 1);
  const float frozen = Timer::timeRemaining;
  level.game.seconds(14.9);
  // Exact equality is meant: while frozen, nothing may be subtracted at all. The checks at 14.9 s
  // and 15.1 s bracket the 15 s freeze.
  EXPECT_EQ(Timer::timeRemaining, frozen);
  level.game.seconds(0.2);
  EXPECT_TRUE(Timer::timerIsRunning) << "15 s later";
}

TEST(PowerUps, UnscrewLiftsEveryBoltAndTheNextTappedOneIsTakenOut) {
  LevelInterface level(LevelInterfaceOptions{.prefsJson = R"({"Unscrew": 1, "Unscrewcount": 2, "MsgShow": 1})"});
  UIManager& ui = level.ui();
  pf::World& world = level.game.engine().world();
  // A separate list keeps the indices fixed while bolts are lifted and one is removed. Index 0
  // goes with Bolt1, the one taken out, so the last loop reads only 1 and 2.
  std::vector<pf::Object*> plugs;
  for (auto& p : level.gm().Plugs) plugs.push_back(p.get());
  ASSERT_EQ(plugs.size(), 3u);
  std::vector<float> rest;
  for (pf::Object* p : plugs) rest.push_back(p->localPosition().z);
  ui.Unscrew();
  level.game.seconds(0.35);
  // Lifting lowers the local z: a plug resting at z stands at z - 1.5 once the lift has ended,
  // here within 0.35 s.
  for (std::size_t i = 0; i < plugs.size(); ++i) EXPECT_NEAR(plugs[i]->localPosition().z, rest[i] - 1.5f, 1e-4);
  EXPECT_EQ(level.sounds("Booster"), 3) << "one per bolt";
  EXPECT_FALSE(ui.UnscrewBtn->getComponent<pf::Button>()->interactable());
  EXPECT_TRUE(ui.DestroyScrew && ui.unscrewing);
  ui.Unscrew();  // a second charge while the bolts wait is spent for nothing
  level.game.frames(1);
  // Two charges, two calls: the count falls from 2 to 0. The sound count staying at 3 shows that
  // the second call did not lift the bolts again.
  EXPECT_EQ(level.game.engine().prefs().getInt("Unscrewcount", -1), 0);
  EXPECT_EQ(level.sounds("Booster"), 3);

  level.tap("Bolt1");
  // The checks at 0.5 s and 0.6 s bracket the removal, so both an early and a late one fail.
  level.game.seconds(0.5);
  EXPECT_TRUE(world.findByName("Bolt1")) << "still landing";
  level.game.seconds(0.1);
  EXPECT_FALSE(world.findByName("Bolt1")) << "taken out about 0.55 s after the tap";
  EXPECT_FALSE(ui.DestroyScrew || ui.unscrewing);
  for (std::size_t i : {1u, 2u}) EXPECT_NEAR(plugs[i]->localPosition().z, rest[i], 1e-4) << "bolt " << i + 1 << " back in";
}

TEST(PowerUps, UnscrewOnABoardWithoutBoltsSpendsTheChargeAndArmsNothing) {
  LevelInterface level(LevelInterfaceOptions{.prefsJson = R"({"Unscrew": 1, "Unscrewcount": 1, "MsgShow": 1})"});
  // The bolts go first and a frame passes, so that Unscrew finds an empty board.
  for (auto& p : level.gm().Plugs) level.game.engine().world().destroy(*p);
  level.game.frames(1);
  level.ui().Unscrew();
  level.game.frames(1);
  EXPECT_EQ(level.game.engine().prefs().getInt("Unscrewcount", -1), 0);
  // Only a tap on a bolt ends the armed state in these tests; with no bolt on the board it could
  // not be ended that way.
  EXPECT_FALSE(level.ui().DestroyScrew || level.ui().unscrewing);
  EXPECT_EQ(level.sounds("Booster"), 0);
}

TEST(PowerUps, WinningLevelsFourAndEightShowsTheNewChargeAtOnce) {
  for (int levelNo : {4, 8}) {
    // Level 4 grants a freeze and level 8 an unscrew. Each run also expects the other counter to
    // stay at "0", so a win that fills both fails.
    LevelInterface level(LevelInterfaceOptions{.prefsJson = "{\"Level\": " + std::to_string(levelNo) + "}"});
    level.gm().winning();  // no frame in between: the per-frame refresh has not run
    PowerUpManager& bar = level.bar();
    EXPECT_EQ(bar.FreezecounterText->text(), levelNo == 4 ? "1" : "0") << levelNo;
    EXPECT_EQ(bar.unscrewcountertext->text(), levelNo == 8 ? "1" : "0") << levelNo;
  }
}

// The unscrew armed while the board is mid-move: a lifted bolt goes back into line, a bolt on its
// way to a hole lands and stays, and whichever bolt the next tap names is the one taken out; after
// it every other bolt is back in its hole.
struct UnscrewMidMoveCase {
  const char* name;
  std::vector<const char*> before;  // taps before the unscrew is armed
  std::vector<const char*> after;   // taps once it is armed
  const char* takenOut;
};

class UnscrewMidMove : public ::testing::TestWithParam<UnscrewMidMoveCase> {};

TEST_P(UnscrewMidMove, TakesOutOnlyTheTappedBoltAndEveryOtherSinksBack) {
  const UnscrewMidMoveCase& c = GetParam();
  LevelInterface level(LevelInterfaceOptions{.prefsJson = R"({"Unscrew": 1, "Unscrewcount": 1, "MsgShow": 1})"});
  UIManager& ui = level.ui();
  pf::World& world = level.game.engine().world();
  // One depth serves for every bolt, including one moved to another hole, so this relies on all
  // plugs resting at the same local z.
  const float rest = level.gm().Plugs[0]->localPosition().z;
  for (const char* tap : c.before) {
    level.tap(tap);
    level.game.seconds(0.35);
  }
  // Armed 0.35 s after the last tap: a lift has ended, a transfer is still sinking into its hole.
  ui.Unscrew();
  // Long enough for a transfer under way to land and for the lift to finish before the next tap.
  level.game.seconds(0.7);
  for (const char* tap : c.after) {
    level.tap(tap);
    // Outlasts the removal, which comes about 0.55 s after a tap, so the next tap meets a settled
    // board.
    level.game.seconds(0.8);
  }
  level.game.seconds(1);
  EXPECT_FALSE(world.findByName(c.takenOut)) << c.takenOut << " is taken out";
  EXPECT_FALSE(ui.DestroyScrew || ui.unscrewing);
  EXPECT_FALSE(level.gm().dupPlug) << "no bolt is left lifted";
  int left = 0;
  for (const char* bolt : {"Bolt1", "Bolt2", "Bolt3"}) {
    pf::Object* b = world.findByName(bolt);
    // The removed bolt is no longer found and is skipped. Counting the rest shows the difference
    // between none removed (3), one (2) and two (1).
    if (!b) continue;
    ++left;
    // The depth is read from the bolt's parent, which is the object that moves in and out of the
    // hole.
    EXPECT_NEAR(b->parent()->localPosition().z, rest, 1e-3) << bolt << " is back in its hole";
  }
  EXPECT_EQ(left, 2) << "exactly one bolt is taken out";
}

// In the first row Bolt1 is already lifted when the unscrew is armed; the tap on Hole4 must take
// nothing out, and Bolt2 then goes. In the last row Bolt3 is still sinking into Hole4 when armed;
// it must land and stay while Bolt1 is removed.
INSTANTIATE_TEST_SUITE_P(
    Moves, UnscrewMidMove,
    ::testing::Values(UnscrewMidMoveCase{"LiftedThenAHoleThenABolt", {"Bolt1"}, {"Hole4", "Bolt2"}, "Bolt2"},
                      UnscrewMidMoveCase{"LiftedThenTheSameBolt", {"Bolt1"}, {"Bolt1"}, "Bolt1"},
                      UnscrewMidMoveCase{"LiftedThenAnotherBolt", {"Bolt1"}, {"Bolt2"}, "Bolt2"},
                      UnscrewMidMoveCase{"ArmedWhileATransferTravels", {"Bolt3", "Hole4"}, {"Bolt1"}, "Bolt1"}),
    [](const auto& info) { return std::string(info.param.name); });
