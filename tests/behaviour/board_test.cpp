// The board played with real taps through the trace: lifting, swapping and moving bolts, the
// spare pin, keys and locks, the catch zone and the coin bursts, up to the win.
#include <gtest/gtest.h>

#include "hud/UIManager.h"
#include "platform/ads/mediation_network.h"
#include "platform/harness/runner.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "puzzle/Finish.h"
#include "puzzle/GameManager.h"
#include "puzzle/maskcheck.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// A game on a fixture level with a script runner that taps its objects. `game` is declared before
// `runner` because members are built in that order and the runner is given the game's engine.
struct Board {
  TestGame game;
  pf::ScriptRunner runner;
  explicit Board(const char* fixture)
      : game(TestGameOptions{.fixtureLevel = fixture}), runner(game.engine(), "test") {
    boltfall::configureRunner(runner);
    // One frame passes before the first tap, so the level's objects have been through their first
    // update.
    game.frames(1);
  }
  void tap(const char* name) {
    std::string error;
    // A failed ASSERT leaves this helper only. The failure is recorded, but the calling test runs
    // on to its next step.
    ASSERT_TRUE(runner.tapObject(name, error)) << error;
  }
  // Dereferences the lookup at once, so the name must exist. To check that an object is gone, ask
  // the world directly, as the key and lock test does.
  pf::Object& object(const char* name) { return *game.engine().world().findByName(name); }
  GameManager& gm() { return *GameManager::instance; }
  // Counts the requests in the trace so far. The tests read it as evidence that a tap was
  // accepted, since a refused one makes no sound.
  int sounds(const char* name) const {
    int n = 0;
    for (auto& l : game.traceOf("sound"))
      if (l["name"] == name) ++n;
    return n;
  }
};

/// Index of the first trace line from `from` on matching kind and a field value.
int lineOf(const TestGame& g, const char* kind, const char* key, const nlohmann::json& value, int from = 0) {
  // `contains` comes before the access because reading a missing key of a const json object is not
  // allowed. The result is -1 when no line matches.
  return g.find([&](const nlohmann::json& l) { return l["kind"] == kind && l.contains(key) && l[key] == value; }, from);
}

}  // namespace

TEST(Board, FirstLevelPlayedThroughItsSolutionShowsEveryStepInOrder) {
  TestGame game(TestGameOptions{.scene = 2});
  pf::ScriptRunner runner(game.engine(), "test");
  boltfall::configureRunner(runner);
  ASSERT_EQ(runner.run(pf::parseScript("play-solution\nwait 6\n", "test").commands), 0) << runner.error();
  int bolt = lineOf(game, "sound", "name", "Bolt");
  int fill = lineOf(game, "sound", "name", "Fill");
  int drop = lineOf(game, "sound", "name", "WoodDrop");
  int coins = lineOf(game, "pref", "key", "Coins");
  // Writes of zero to this key are passed over; the line wanted is the first that records coins
  // actually earned.
  int earned = game.find([](auto& l) { return l["kind"] == "pref" && l["key"] == "CoinCollected" && l["value"] != 0; });
  int level = lineOf(game, "pref", "key", "Level");
  int confetti = lineOf(game, "sound", "name", "Confetti");
  // Checked before the order, because a missing step has index -1 and would pass as "earlier" than
  // everything after it.
  for (int i : {bolt, fill, drop, coins, earned, level, confetti}) ASSERT_GE(i, 0);
  // All indices point into the same trace, so comparing them compares the order in which the steps
  // happened.
  EXPECT_LT(bolt, fill);
  EXPECT_LT(fill, drop);
  EXPECT_LT(drop, coins);
  EXPECT_LT(coins, earned);
  EXPECT_LT(earned, level);
  EXPECT_LT(level, confetti);
  EXPECT_EQ(game.trace()[level]["value"], 1);
  // The search starts one line after the first hit; starting at `level` would find that same line
  // again.
  EXPECT_EQ(lineOf(game, "pref", "key", "Level", level + 1), -1) << "advanced exactly once";
  EXPECT_EQ(lineOf(game, "sound", "name", "Confetti", confetti + 1), -1);
}

TEST(Board, TappingTheLiftedBoltAgainPutsItBack) {
  Board b("three_plugs.json");
  // The lift moves the bolt's parent, so the height is read there and not on the tapped object.
  pf::Object& plug = *b.object("Bolt1").parent();
  float rest = plug.localPosition().z;
  b.tap("Bolt1");
  // A little more than the 0.3 s a lift takes, so the plug is at rest when it is measured.
  b.game.seconds(0.4);
  EXPECT_NEAR(plug.localPosition().z, rest - 2, 1e-4) << "lifted by 2 toward the camera";
  EXPECT_EQ(b.gm().dupPlug.get(), &b.object("Bolt1"));
  b.tap("Bolt1");
  b.game.seconds(0.4);
  EXPECT_NEAR(plug.localPosition().z, rest, 1e-4);
  EXPECT_FALSE(b.gm().dupPlug);
  EXPECT_EQ(b.gm().gamestate, GameManager::State::Done);
  EXPECT_EQ(b.sounds("Bolt"), 2);
}

TEST(Board, TappingAnotherBoltSwapsThem) {
  Board b("three_plugs.json");
  pf::Object& plug1 = *b.object("Bolt1").parent();
  pf::Object& plug2 = *b.object("Bolt2").parent();
  float rest = plug1.localPosition().z;
  b.tap("Bolt1");
  b.game.seconds(0.4);
  b.tap("Bolt2");
  // One wait covers both movements: the first bolt sinks back while the second rises.
  b.game.seconds(0.4);
  EXPECT_NEAR(plug1.localPosition().z, rest, 1e-4);
  EXPECT_NEAR(plug2.localPosition().z, rest - 2, 1e-4);
  EXPECT_EQ(b.gm().dupPlug.get(), &b.object("Bolt2"));
}

TEST(Board, ABoltTapWhileALiftIsRunningIsIgnored) {
  Board b("three_plugs.json");
  b.tap("Bolt1");
  b.game.seconds(0.1);  // the lift takes 0.3 s
  b.tap("Bolt2");
  EXPECT_EQ(b.sounds("Bolt"), 1);
  EXPECT_EQ(b.gm().dupPlug.get(), &b.object("Bolt1"));
  // Together with the 0.1 s before the refused tap this makes 0.4 s, past the end of the 0.3 s
  // lift.
  b.game.seconds(0.3);
  b.tap("Bolt2");
  EXPECT_EQ(b.sounds("Bolt"), 2) << "accepted once the lift is over";
}

TEST(Board, ABoltTapDuringATransferIsAccepted) {
  Board b("three_plugs.json");
  b.tap("Bolt3");
  b.game.seconds(0.35);
  b.tap("Hole4");
  EXPECT_FALSE(b.gm().dupPlug) << "the bolt is on its way; none is held";
  b.tap("Bolt1");  // 2 frames into a 0.55 s transfer
  // One sound for Bolt3's lift and one for Bolt1's. Unlike a lift, a transfer does not block the
  // next bolt.
  EXPECT_EQ(b.sounds("Bolt"), 2);
  EXPECT_EQ(b.gm().dupPlug.get(), &b.object("Bolt1"));
}

TEST(Board, TheSparePinHoldsTheOldPlaceUntilTheBoltHasLanded) {
  Board b("two_hangers.json");
  pf::Object& piece = b.object("Piece1");
  // The height is taken after settling; otherwise the piece's first small drop onto the pin would
  // count as a fall.
  b.game.seconds(1);  // the piece settles with its hole resting on the pin
  float y0 = piece.position().y;
  b.tap("Bolt1");
  b.game.seconds(0.35);
  b.tap("Hole3");
  b.game.seconds(0.45);  // still sinking into hole 3 (lands 0.55 s after the tap)
  EXPECT_NEAR(piece.position().y, y0, 0.02) << "held by the spare pin";
  // Now 0.85 s after the hole tap, which leaves the piece about 0.3 s of falling after the bolt
  // lands at 0.55 s.
  b.game.seconds(0.4);
  EXPECT_LT(piece.position().y, y0 - 0.3) << "released once the bolt has landed";
}

TEST(Board, OneSparePinForTwoTransfersReleasesBothOldPlacesEarly) {
  Board b("two_hangers.json");
  pf::Object& a = b.object("Piece1");
  pf::Object& c = b.object("Piece2");
  b.game.seconds(1);  // both settle on their pins
  float ya = a.position().y, yc = c.position().y;
  b.tap("Bolt1");
  b.game.seconds(0.35);
  b.tap("Hole3");  // transfer 1: the spare pin holds piece 1
  b.tap("Bolt2");  // accepted during the transfer
  // Just over the 0.3 s lift, so Bolt2 can be sent off while Bolt1's 0.55 s transfer is still
  // under way.
  b.game.seconds(0.32);
  b.tap("Hole4");  // transfer 2 moves the one spare pin to piece 2's place: piece 1 lets go early
  // About 0.42 s after the first hole tap, so a fall seen now cannot come from bolt 1 landing at
  // 0.55 s.
  b.game.seconds(0.1);
  EXPECT_LT(a.position().y, ya - 0.01) << "piece 1 falls before bolt 1 has landed";
  // Transfer 1 ends about 0.55 s after its tap and switches the spare pin off: piece 2 falls
  // before bolt 2 lands (0.55 s after the second hole tap).
  int fills = b.sounds("Fill");
  // The first transfer is now about 0.67 s old and over, while the second is about 0.35 s old and
  // still short of its 0.55 s.
  b.game.seconds(0.25);
  EXPECT_EQ(b.sounds("Fill"), fills + 1) << "bolt 2 reached its hole but has not sunk in yet";
  EXPECT_LT(c.position().y, yc - 0.01);
}

TEST(Board, ALockedBoltCannotBeLiftedUntilItsKeyHasOpenedTheLock) {
  Board b("key_lock.json");
  b.tap("Bolt2");
  EXPECT_EQ(b.sounds("Bolt"), 0) << "the lock guards it";
  // The guard shows in the tag: the bolt is "Untagged" while locked and gets "BOLT" once the lock
  // opens.
  EXPECT_TRUE(b.object("Bolt2").compareTag("Untagged"));
  b.tap("Bolt1");
  b.game.seconds(0.35);
  b.tap("Hole3");  // piece 1 falls through the key
  // Leaves time for the whole chain: the bolt lands, the piece falls, the key is released and the
  // lock opens.
  b.game.seconds(3);
  EXPECT_EQ(b.sounds("Key"), 1);
  EXPECT_EQ(b.sounds("Lock"), 1);
  EXPECT_TRUE(b.object("Bolt2").compareTag("BOLT"));
  EXPECT_FALSE(b.game.engine().world().findByName("Key1")) << "the key is gone";
  EXPECT_EQ(b.object("Lock1").parent(), nullptr) << "the lock dropped off its plug";
  b.tap("Bolt2");
  // One sound each for Bolt1 and Bolt2; the refused tap at the start added none.
  EXPECT_EQ(b.sounds("Bolt"), 2);
}

TEST(Board, APieceThatFallsIsCountedAndPaysABurstHalfASecondLater) {
  Board b("three_plugs.json");
  b.tap("Bolt3");
  b.game.seconds(0.35);
  b.tap("Hole4");
  int drop = -1;
  // How long the fall takes is up to the physics, so the test steps frame by frame and stops in
  // the frame of the catch. The limit of 300 frames keeps a piece that never falls from hanging
  // the test.
  for (int i = 0; i < 300 && drop < 0; ++i) {
    b.game.frames(1);
    drop = lineOf(b.game, "sound", "name", "WoodDrop");
  }
  ASSERT_GE(drop, 0);
  EXPECT_EQ(b.gm().donecount, 1);
  double caught = b.game.trace()[drop]["t"];
  b.game.seconds(1);
  int coins = lineOf(b.game, "pref", "key", "Coins");
  ASSERT_GE(coins, 0);
  // The tolerance of 0.02 s is slightly more than one frame of 1/60 s, since the burst can only
  // begin on a frame.
  EXPECT_NEAR(b.game.trace()[coins]["t"].get<double>() - caught, 0.5, 0.02);
  EXPECT_EQ(b.game.trace()[coins]["value"], 5) << "a piece that does not clear the board pays the small burst";
}

TEST(Board, TwoCatchesCloseTogetherAtTheEndBothPayTheBigBurstAndWinOnce) {
  Board b("three_plugs.json");
  auto& world = b.game.engine().world();
  // The catch handler is called by hand with made-up objects, which fixes the moment of each catch
  // without waiting for real pieces to fall.
  Finish& zone = *Finish::instance;
  pf::Object& p1 = world.createObject("Fake1");
  pf::Object& p2 = world.createObject("Fake2");
  pf::Object& other = world.createObject("NotAPiece");
  p1.setTag("CUBE");
  p2.setTag("CUBE");
  zone.onTriggerEnter2D(other);
  EXPECT_EQ(b.gm().donecount, 0) << "only pieces count";
  zone.onTriggerEnter2D(p1);
  // Shorter than the half second between a catch and its burst, so the second catch is counted
  // before the first burst is made.
  b.game.seconds(0.1);
  zone.onTriggerEnter2D(p2);  // makes the counts meet before either burst is made
  b.game.seconds(5);
  // Two bursts of 15. Had the first burst used the count from the moment of its own catch, it
  // would have paid 5 and the total would be 20.
  EXPECT_EQ(b.game.engine().prefs().getInt("Coins", 0), 30) << "both bursts read the counts when they run";
  EXPECT_EQ(b.sounds("Confetti"), 1);
  EXPECT_EQ(b.game.engine().prefs().getInt("Level", 0), 1);
  EXPECT_TRUE(UIManager::INSTANCE->win);
  // The win's interstitial (the backup network's, the first network having none on a first run)
  // is closed, and the game runs again.
  if (auto* up = b.game.engine().networkOnScreen()) up->closeOnScreen(b.game.engine().time().realNowTicks());
  b.game.seconds(0.5);
  // A piece caught after the counts met still counts and pays the small burst.
  pf::Object& late = world.createObject("Late");
  late.setTag("CUBE");
  zone.onTriggerEnter2D(late);
  b.game.seconds(1);
  EXPECT_EQ(b.gm().donecount, 3);
  // The 30 from before and the small burst of 5; the late catch does not win the level again.
  EXPECT_EQ(b.game.engine().prefs().getInt("Coins", 0), 35);
}

TEST(Board, CoinsOfABurstArriveOneTenthOfASecondApart) {
  Board b("three_plugs.json");
  pf::Object& p = b.game.engine().world().createObject("Fake");
  p.setTag("CUBE");
  // This fixture is cleared at two pieces, so with the count set to 1 a single catch ends the
  // level.
  b.gm().donecount = 1;  // the next catch clears the board: the six-coin burst
  Finish::instance->onTriggerEnter2D(p);
  b.game.seconds(4);
  int coins = lineOf(b.game, "pref", "key", "Coins");
  ASSERT_GE(coins, 0);
  // The "Coins" write marks the beginning of the burst, and the arrivals are measured from it.
  double start = b.game.trace()[coins]["t"];
  std::vector<double> arrivals;
  for (auto& l : b.game.traceOf("sound"))
    if (l["name"] == "CollectCoin") arrivals.push_back(l["t"].get<double>() - start);
  ASSERT_EQ(arrivals.size(), 6u);
  // Coin 0 is due 1.5 s after the burst begins and coin 5 at 1.5 + 0.5 = 2.0 s, each within one
  // frame.
  for (std::size_t i = 0; i < arrivals.size(); ++i)
    EXPECT_NEAR(arrivals[i], 1.5 + 0.1 * static_cast<double>(i), 1.0 / 60 + 1e-6) << "coin " << i;
  EXPECT_EQ(b.sounds("Coin"), 6) << "all requested in the frame the burst begins";
}

TEST(Board, AHoleUnderSolidWoodIsNoTargetUntilThePieceHasGone) {
  Board b("covered_hole.json");
  // The hole tags follow from overlaps, so some physics steps must run before they can be read.
  b.game.seconds(0.2);
  EXPECT_TRUE(b.object("Hole3").compareTag("Untagged"));
  EXPECT_TRUE(b.object("Hole4").compareTag("Fill"));
  b.tap("Bolt1");
  b.game.seconds(0.35);
  b.tap("Hole3");
  EXPECT_EQ(b.sounds("Fill"), 0);
  EXPECT_TRUE(b.gm().dupPlug) << "the tap on covered wood carried nothing";
  b.tap("Hole4");
  // Longer than the 0.55 s transfer, so Bolt1 is in place and its old hole is free for Bolt2.
  b.game.seconds(0.8);
  b.tap("Bolt2");
  b.game.seconds(0.35);
  // Hole1 is the place Bolt1 left. With both bolts moved, nothing holds the plank any more.
  b.tap("Hole1");
  b.game.seconds(3);  // the plank has fallen
  EXPECT_TRUE(b.object("Hole3").compareTag("Fill"));
}

// Calls the sensor's handlers by hand, without physics, to pin down their order. The sensor does
// not count markers: one leaving closes the hole, and the next stay of another opens it again.
TEST(HoleSensor, OpensWhileAMarkerStaysAndClosesWhenOneLeaves) {
  TestGame game(TestGameOptions{.scene = -1});
  auto& world = game.engine().world();
  auto& hole = world.createObject("Hole");
  auto* sensor = hole.addComponent<maskcheck>();
  auto& a = world.createObject("A");
  auto& b = world.createObject("B");
  auto& piece = world.createObject("P");
  a.setTag("MASk");
  b.setTag("MASk");
  piece.setTag("CUBE");
  sensor->onTriggerStay(piece);
  EXPECT_EQ(hole.tag(), "Untagged") << "a piece changes nothing";
  sensor->onTriggerStay(a);
  sensor->onTriggerStay(b);
  EXPECT_EQ(hole.tag(), "Fill");
  // Leaving is judged by tag as staying is, so a piece moving off does not close an open hole.
  sensor->onTriggerExit(piece);
  EXPECT_EQ(hole.tag(), "Fill");
  sensor->onTriggerExit(a);
  EXPECT_EQ(hole.tag(), "Untagged") << "closed although B is still there ...";
  sensor->onTriggerStay(b);
  EXPECT_EQ(hole.tag(), "Fill") << "... until B's next step of overlap";
}
