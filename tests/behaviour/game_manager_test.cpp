// The level controller, through the trace and the store: level start, cleared-board detection,
// the win recorded once and the power-up grants.
#include <gtest/gtest.h>

#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "platform/camera/camera.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "platform/ui/background_canvas.h"
#include "puzzle/Board.h"
#include "puzzle/GameManager.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {
// The tests build a level on a small fixture board, run it frame by frame and read the outcome
// from the controller's public fields, the preference store and the trace. The scene's objects
// exist as soon as the game is built, but the level's start runs in the first frame, so a test
// puts its starting conditions in before that frame and reads results after it. Counters such as
// donecount are written by hand in place of falling pieces. GameManager::instance,
// UIManager::INSTANCE and the timer's flag are static and shared between the code and the tests.
constexpr int kLevelScene = 2;

/// A board with three bolts (two through one plank, one through a second piece) and a free hole.
TestGameOptions threePlugs() { return TestGameOptions{.fixtureLevel = "three_plugs.json"}; }

// Gives the position of the first matching trace line, or -1 when none matches.
int indexOf(const TestGame& g, const std::function<bool(const nlohmann::json&)>& pred) { return g.find(pred); }
}  // namespace

TEST(GameManagerStart, TraceShowsTheSceneThenTheResetThenThePlugs) {
  TestGame game(threePlugs());
  ASSERT_TRUE(game.started());
  game.frames(1);
  int scene = indexOf(game, [](auto& l) { return l["kind"] == "scene" && l["index"] == kLevelScene; });
  int coins = indexOf(game, [](auto& l) { return l["kind"] == "pref" && l["key"] == "CoinCollected" && l["value"] == 0; });
  int scale = indexOf(game, [](auto& l) { return l["kind"] == "timescale" && l["value"] == 1; });
  int plugs = indexOf(game, [](auto& l) { return l["kind"] == "log" && l["text"] == "Collected parent objects of all BOLTs"; });
  // Trace lines stand in the order things happened, so comparing positions compares times. The
  // four checks come first because a missing line is -1, which would pass as earlier than
  // everything else.
  ASSERT_GE(scene, 0);
  ASSERT_GE(coins, 0);
  ASSERT_GE(scale, 0);
  ASSERT_GE(plugs, 0);
  EXPECT_LT(scene, coins);
  EXPECT_LT(coins, scale);
  EXPECT_LT(scale, plugs);
}

TEST(GameManagerStart, PlugsHoldEveryBoltsParentAndAnEmptySlotForAParentlessBolt) {
  TestGame game(threePlugs());
  auto& world = game.engine().world();
  // The loose bolt has no parent, so it takes a slot that holds nothing: three fixture bolts plus
  // this one give four slots, and the empty one is Plugs[3].
  world.createObject("LooseBolt").setTag("BOLT");  // made before the scene's first frame
  game.frames(1);
  auto* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->Plugs.size(), 4u);
  EXPECT_EQ(gm->Plugs[0]->name(), "Plug1");
  EXPECT_EQ(gm->Plugs[2]->name(), "Plug3");
  EXPECT_FALSE(gm->Plugs[3]);
  // Bolts made later are not in the list.
  world.createObject("Late").setTag("BOLT");
  // Another frame gives the controller a chance to pick up the late bolt; the size must stay 4
  // because the list is gathered once, at the start.
  game.frames(1);
  EXPECT_EQ(gm->Plugs.size(), 4u);
}

TEST(GameManagerStart, SparePinIsOffTheCountdownRunsAndTheBoardIsAnchored) {
  // The flag is static and can still be true from an earlier test, so it is cleared to prove that
  // this level's start sets it.
  Timer::timerIsRunning = false;
  TestGame game(TestGameOptions{.prefsJson = R"({"Level": 6, "CoinCollected": 40})", .fixtureLevel = "three_plugs.json"});
  // Time is stopped before the first frame to show that the start itself puts the scale back to 1.
  game.engine().time().setTimeScale(0);
  game.frames(1);
  auto* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(GameManager::temp, 6);
  EXPECT_EQ(gm->gamestate, GameManager::State::Done);
  EXPECT_TRUE(Timer::timerIsRunning);
  EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 1);
  // The default of -1 tells a stored 0 from a key that is absent.
  EXPECT_EQ(game.engine().prefs().getInt("CoinCollected", -1), 0);
  auto* pin = gm->dupcolider->getComponent<pf::CircleCollider2D>();
  ASSERT_NE(pin, nullptr);
  EXPECT_FALSE(pin->enabled());

  auto* board = Board::instance.get();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->gameObject().localPosition(), (pf::Vec3{0, -0.2f, -1}));
  ASSERT_TRUE(board->cam);
  EXPECT_EQ(board->cam->localPosition(), (pf::Vec3{0, -1, -11}));
  EXPECT_FLOAT_EQ(board->cam->getComponent<pf::Camera>()->fieldOfView, 65);
  EXPECT_EQ(gm->gameObject().position(), board->gameObject().position());
  EXPECT_EQ(gm->MainCam.get(), board->cam->getComponent<pf::Camera>());
  ASSERT_TRUE(gm->BgCanvas) << "the level's background canvas";
  EXPECT_EQ(gm->BgCanvas->renderCamera.get(), gm->MainCam.get()) << "drawn behind the board by the main camera";
}

TEST(GameManagerClear, CompletedIsRaisedOnlyWhileTheCountsMeetAndTheWinIsNotRecorded) {
  TestGame game(threePlugs());
  game.frames(1);
  auto* gm = GameManager::instance.get();
  ASSERT_EQ(gm->totalcount, 2);
  // One piece of two is down, so the counts do not meet yet.
  gm->donecount = 1;
  game.frames(1);
  EXPECT_FALSE(gm->completed);
  gm->donecount = 2;
  game.frames(1);
  EXPECT_TRUE(gm->completed);
  // Clearing the flag does not consume the event: while 2 of 2 pieces are down, each frame before
  // the win raises it again.
  gm->completed = false;  // a coin burst takes it ...
  game.frames(1);
  EXPECT_TRUE(gm->completed) << "... and it is raised again on the next frame";
  gm->winning();
  gm->completed = false;
  game.frames(1);
  EXPECT_FALSE(gm->completed) << "not after the win";
  // Three pieces against a total of two: the counts no longer match, and the frame must leave a
  // flag that is already set alone.
  gm->donecount = 3;
  gm->completed = true;
  game.frames(1);
  EXPECT_TRUE(gm->completed) << "with more pieces fallen than counted it keeps its value";
}

TEST(GameManagerClear, AnEmptyBoardCountsAsClearedOnItsFirstFrame) {
  TestGame game(threePlugs());
  // Set before the first frame, so this also shows that the start does not count the pieces anew.
  // With a total of 0 the counts meet without a single fall.
  GameManager::instance->totalcount = 0;
  game.frames(1);
  EXPECT_TRUE(GameManager::instance->completed);
}

TEST(GameManagerClear, AStoryLevelNeverRaisesCompleted) {
  TestGame game(threePlugs());
  GameManager::instance->gamemodes = GameManager::Modes::Tiger;
  // Two of two would raise the flag on an ordinary level; here only the mode holds it back.
  GameManager::instance->donecount = 2;
  game.frames(3);
  EXPECT_FALSE(GameManager::instance->completed);
}

struct WinCase {
  int level;
  // A value of -1 leaves "Freezcount" out of the starting store.
  int freezBefore;
  int freez, freezcount, unscrew, unscrewcount;  // expected after the win; -1: key absent
};

class GameManagerWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(GameManagerWin, RecordedOnceWithTheGrantsOfTheLevelPlayed) {
  const WinCase& c = GetParam();
  std::string prefs = "{\"Level\": " + std::to_string(c.level) +
                      (c.freezBefore >= 0 ? ", \"Freezcount\": " + std::to_string(c.freezBefore) : std::string()) + "}";
  TestGame game(TestGameOptions{.prefsJson = prefs, .fixtureLevel = "three_plugs.json"});
  game.frames(1);
  auto& store = game.engine().prefs();
  // "Level" changes under the level (the menu of another run, say): the grants still follow the
  // level that was started.
  store.setInt("Level", 50);
  GameManager::instance->winning();
  GameManager::instance->winning();  // two coin bursts finishing close together
  game.frames(1);
  // The advance works on the stored value at the time of the win, 50 to 51, while the grants come
  // from the level read at the start. The second call to winning() must change nothing, or this
  // would be 52.
  EXPECT_EQ(store.getInt("Level", 0), 51) << "advanced exactly once";
  EXPECT_TRUE(UIManager::INSTANCE->win);
  // Maps an absent key to -1, so that a grant of 0 and no grant at all cannot be confused.
  auto value = [&](const char* key) { return store.hasKey(key) ? store.getInt(key, 0) : -1; };
  EXPECT_EQ(value("Freez"), c.freez);
  EXPECT_EQ(value("Freezcount"), c.freezcount);
  EXPECT_EQ(value("Unscrew"), c.unscrew);
  EXPECT_EQ(value("Unscrewcount"), c.unscrewcount);
  int confetti = 0;
  for (auto& l : game.traceOf("sound"))
    if (l["name"] == "Confetti") ++confetti;
  EXPECT_EQ(confetti, 1);
}

// Level 4 grants the first power-up and level 8 the second; 3 and 9 are neighbours that grant
// nothing. The case that starts with a "Freezcount" of 5 ends at 1, so the grant sets the count
// and does not add to it.
INSTANTIATE_TEST_SUITE_P(Levels, GameManagerWin,
                         ::testing::Values(WinCase{3, -1, -1, -1, -1, -1}, WinCase{4, -1, 1, 1, -1, -1},
                                           WinCase{4, 5, 1, 1, -1, -1}, WinCase{8, -1, -1, -1, 1, 1},
                                           WinCase{9, -1, -1, -1, -1, -1}, WinCase{0, -1, -1, -1, -1, -1}));

struct VibrationCase {
  const char* prefs;
  bool vibrates;
};

class GameManagerVibration : public ::testing::TestWithParam<VibrationCase> {};

TEST_P(GameManagerVibration, VibratesWhenTheSwitchShowsOn) {
  TestGame game(TestGameOptions{.prefsJson = GetParam().prefs, .fixtureLevel = "three_plugs.json"});
  game.frames(1);
  GameManager::instance->vibration();
  auto buzz = game.traceOf("vibrate");
  // Stops the test on a wrong count, so the first entry is read only when there is one.
  ASSERT_EQ(buzz.size(), GetParam().vibrates ? 1u : 0u);
  if (!buzz.empty()) {
    EXPECT_EQ(buzz[0]["ms"], 80);
  }
}

// An absent key counts as on. Of the stored values tried, 1 vibrates, while 0 and 2 do not, so the
// test is for exactly 1 and not for any non-zero value.
INSTANTIATE_TEST_SUITE_P(Settings, GameManagerVibration,
                         ::testing::Values(VibrationCase{"{}", true}, VibrationCase{R"({"Vibration": 1})", true},
                                           VibrationCase{R"({"Vibration": 0})", false},
                                           VibrationCase{R"({"Vibration": 2})", false}));
