// The level interface on the real level scene, through taps and the trace: the win screen, the
// next, retry and home buttons, the fail and pause screens, the message panel, the double-coins
// reward and the tutorial hint.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/harness/runner.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "puzzle/GameManager.h"
#include "app/game.h"
#include "support/test_game.h"

using nlohmann::json;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// Each test starts a real level through Level, brings about a win, a fail or a message, and then
// presses buttons and reads the interface, the store and the trace. Most call winning() or
// CallFail() directly instead of playing. The win screen opens a moment after the win, so a script
// waits 0.2 s before a test presses anything on it. The script's waits go on while the game's time
// scale is 0, which lets the tests look at a stopped game. Helpers search the trace by position,
// so that one event can be shown to follow another.
constexpr int kFirstLevelScene = 2;
constexpr int kMenuScene = 1;
const char* const kNoAd = "REWARDED AD NOT AVAILABLE !!! TRY AGAIN LATER ...";

/// A level scene (the build's first level unless told otherwise) after its first frame.
struct Level {
  TestGame game;
  pf::ScriptRunner runner;
  // The first frame is part of the setup because the level's start happens in it: it resets the
  // coins and the time scale, so a test that needs other values must set them after this.
  explicit Level(TestGameOptions options = {}) : game(std::move(options)), runner(game.engine(), "test") {
    boltfall::configureRunner(runner);
    game.frames(1);
  }
  // Fetched at every call and not kept, since tests load other scenes and the interface of the
  // earlier one goes with its scene.
  UIManager& ui() { return *UIManager::INSTANCE; }
  pf::Prefs& prefs() { return game.engine().prefs(); }
  void run(const std::string& script) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_EQ(runner.run(pf::parseScript(script, "test").commands), 0) << runner.error();
  }
  void tap(const std::string& name) {
    std::string error;
    ASSERT_TRUE(runner.tapObject(name, error)) << error;
  }
  /// Clicks the first active button bound to `method` with `argument` (buttons that share an
  /// operation, such as pause and resume, differ only in their argument).
  void click(const std::string& method, const std::string& argument) {
    // Returning from within the loop leaves the failure below for the case where no button
    // matched.
    for (pf::Button* b : game.engine().world().findObjectsOfType<pf::Button>())
      if (b->method == method && b->argument == argument) return b->click();
    FAIL() << "no active button for " << method << "(" << argument << ")";
  }
  /// Loads a build index and runs until its level has started.
  void enter(int buildIndex) {
    game.engine().scenes().loadScene(buildIndex);
    game.frames(2);
  }
  /// The values of the object's activation changes, in order.
  std::vector<bool> activations(const std::string& object) const {
    std::vector<bool> out;
    for (auto& l : game.traceOf("active"))
      if (l["object"] == object) out.push_back(l["value"].get<bool>());
    return out;
  }
  int lineOf(const char* kind, const char* key, const json& value, int from = 0) const {
    // The key is checked for first because trace lines differ in their fields, and reading a
    // missing key from a const json object is not allowed. The result is -1 when no line matches.
    return game.find([&](const json& l) { return l["kind"] == kind && l.contains(key) && l[key] == value; }, from);
  }
  // Needs a position that was found; callers rule out -1 first.
  int frameOf(int line) const { return game.trace().at(line)["frame"].get<int>(); }
};

TEST(WinScreen, OpensThreeFramesAfterTheWinWithTheCoinsEarned) {
  Level level;
  level.run("play-solution\nwait 6\n");
  // The win advances "Level", so the line of that write marks the frame of the win.
  int win = level.lineOf("pref", "key", "Level");
  ASSERT_GE(win, 0) << "the level was not won";
  int earned = level.prefs().getInt("CoinCollected", 0);
  ASSERT_GT(earned, 0);
  // The search starts at the win so that an earlier write to the same label is not taken for the
  // result.
  int coins = level.lineOf("text", "object", "CoinsCollectedText", win);
  int panel = level.lineOf("active", "object", "winpanel");
  ASSERT_GE(coins, 0);
  ASSERT_GE(panel, 0);
  EXPECT_EQ(level.game.trace()[coins]["value"], std::to_string(earned));
  EXPECT_EQ(level.frameOf(coins), level.frameOf(win));
  // 0.05 s of scaled time at 60 frames a second.
  EXPECT_EQ(level.frameOf(panel), level.frameOf(win) + 3);
  // One entry also shows that the panel is not opened a second time during the six seconds.
  EXPECT_EQ(level.activations("winpanel"), std::vector<bool>{true});
  EXPECT_FALSE(Timer::timerIsRunning);
  for (auto [kind, key, value] : {std::tuple{"text", "object", "levelnumberwinscreen"}, {"sound", "name", "Win"},
                                  {"analytics", "name", "LevelComplete0"}})
    EXPECT_GT(level.lineOf(kind, key, value), panel) << value;
  EXPECT_EQ(level.ui().levelnumberwinscreen->text(), "1/4");
}

struct NextCase {
  const char* name;
  const char* prefs;  // at level start
  bool lastScene;     // play the build's last scene instead of the first level
  int levelnumber;    // after Next
};

class NextButton : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextButton, UnlocksOnlyAfterTheNewestLevelAndNeverLoadsPastTheBuild) {
  const NextCase& c = GetParam();
  Level level(TestGameOptions{.prefsJson = c.prefs});
  int scene = kFirstLevelScene;
  if (c.lastScene) {
    // The last scene is entered after the level's first start, so "Level" and "levelnumber" come
    // from the case's store and not from the scene.
    scene = level.game.engine().scenes().sceneCount() - 1;
    level.enter(scene);
  }
  GameManager::instance->winning();
  level.run("wait 0.2\n");
  // Drops the loads made so far, including the one that entered the last scene, so that only the
  // load made by Next is counted below.
  level.game.clearTrace();
  level.tap("nextbutton");
  level.game.frames(3);
  EXPECT_EQ(level.prefs().getInt("levelnumber", -1), c.levelnumber);
  // After the last level there is no following scene, so Next goes to the menu.
  int expected = c.lastScene ? kMenuScene : scene + 1;
  auto loads = level.game.traceOf("load");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]["index"], expected);
  EXPECT_EQ(loads[0]["mode"], "sync");
  EXPECT_EQ(level.game.engine().scenes().activeSceneIndex(), expected);
  if (!c.lastScene) {
    // Level numbers run one behind scene indexes: scene 3 shows "LEVEL 2".
    EXPECT_EQ(level.ui().levelNmbr->text(), "LEVEL " + std::to_string(expected - 1));
  }
}

// The newest level moves the unlock from 1 to 2, while replaying an older one leaves it at 5; both
// still go on to the next scene.
INSTANTIATE_TEST_SUITE_P(
    Progress, NextButton,
    ::testing::Values(NextCase{"NewestLevel", R"({"levelnumber": 1, "Level": 1})", false, 2},
                      NextCase{"OlderLevel", R"({"levelnumber": 5, "Level": 1})", false, 5},
                      // "levelnumber" absent counts as 0 against "Level" and as 1 when advanced.
                      NextCase{"FreshStore", "{}", false, 2},
                      // The build's last level (70): nothing past it is unlocked.
                      NextCase{"LastScene", R"({"levelnumber": 70, "Level": 70})", true, 70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HomeButton, FromTheWinScreenLeavesTheNextLevelLocked) {
  Level level(TestGameOptions{.prefsJson = R"({"levelnumber": 1, "Level": 1})"});
  // The win alone does not raise "levelnumber"; only pressing Next does, so leaving by Home keeps
  // it at 1.
  GameManager::instance->winning();
  level.run("wait 0.2\n");
  level.tap("HomeButton");
  level.run("wait 1\n");
  EXPECT_EQ(level.game.engine().scenes().activeSceneIndex(), kMenuScene);
  EXPECT_EQ(level.prefs().getInt("levelnumber", -1), 1);
}

TEST(RetryButton, CountsAttemptsAcrossReloadsUntilNext) {
  Level level;
  auto failAndRetry = [&] {
    level.ui().CallFail();  // the countdown ran out
    level.tap("retrybutton");
    // The reload needs these frames; the next round must act on the new scene's interface.
    level.game.frames(2);
  };
  level.game.clearTrace();
  failAndRetry();
  failAndRetry();
  GameManager::instance->winning();
  level.run("wait 0.2\n");
  level.tap("nextbutton");
  level.game.frames(2);
  failAndRetry();
  std::vector<std::string> attempts;
  for (auto& text : level.game.logTexts("info"))
    if (text.starts_with("Level Attempts::")) attempts.push_back(text);
  // The count outlives a scene reload, going from 1 to 2, and starts at 1 again after Next.
  EXPECT_EQ(attempts, (std::vector<std::string>{"Level Attempts::1", "Level Attempts::2", "Level Attempts::1"}));
  std::vector<int> loads;
  for (auto& l : level.game.traceOf("load")) loads.push_back(l["index"]);
  // The third load is Next moving on to scene 3, and the fourth is the retry pressed there.
  EXPECT_EQ(loads, (std::vector<int>{2, 2, 3, 3})) << "a retry reloads the scene it was pressed in";
  // Four loads but three activations, as many as there were retries.
  EXPECT_EQ(level.activations("LoadingPanel"), (std::vector<bool>{true, true, true}));
}

TEST(FailScreen, StopsTheGameUntilHomeRestoresTheTimeBeforeLoadingTheMenu) {
  Level level;
  // The remaining time is static, so it can be cut short from here; the countdown then ends well
  // within the wait.
  Timer::timeRemaining = 0.1f;
  level.run("wait 2\n");
  EXPECT_EQ(level.activations("FailPanel"), std::vector<bool>{true});
  int fails = 0;
  for (auto& l : level.game.traceOf("analytics")) fails += l["name"] == "LevelFail0";
  // Exactly one report, although the script goes on waiting long after the time ran out.
  EXPECT_EQ(fails, 1);
  int stopped = level.lineOf("timescale", "value", 0);
  ASSERT_GE(stopped, 0);
  // The search begins at the stop because the level's start also writes a time scale of 1.
  EXPECT_EQ(level.lineOf("timescale", "value", 1, stopped), -1) << "the time scale stays 0 on the fail screen";
  EXPECT_EQ(level.game.engine().time().timeScale(), 0);

  level.tap("HomeButton");
  level.run("wait 1\n");
  int restored = level.lineOf("timescale", "value", 1, stopped);
  int load = level.lineOf("load", "index", kMenuScene, stopped);
  ASSERT_GE(restored, 0);
  ASSERT_GE(load, 0);
  // The scale has to be back at 1 before the menu is asked for, so that the menu does not come up
  // in a stopped game.
  EXPECT_LT(restored, load);
  EXPECT_EQ(level.game.trace()[load]["mode"], "async");
  EXPECT_EQ(level.game.engine().scenes().activeSceneIndex(), kMenuScene);
}

TEST(PauseScreen, StopsTimeAndSoundAndHomeStartsThemAgain) {
  Level level;
  auto& engine = level.game.engine();
  struct Step {
    const char* argument;  // of the PauseButton pressed; nullptr: HomeButton
    float timeScale;
    bool listenerPaused;
  };
  // Resuming and then pausing again shows that the pair works repeatedly; Home is pressed from the
  // second pause and must undo it just as resume does.
  for (const Step& s : {Step{"true", 0, true}, Step{"false", 1, false}, Step{"true", 0, true}, Step{nullptr, 1, false}}) {
    SCOPED_TRACE(s.argument ? s.argument : "home");
    if (s.argument)
      level.click("PauseButton", s.argument);
    else
      level.tap("HomeButton");
    level.game.frames(1);
    EXPECT_EQ(engine.time().timeScale(), s.timeScale);
    EXPECT_EQ(engine.audio().listenerPaused(), s.listenerPaused);
  }
  // The last false comes from Home, which closes the panel as well as restarting time and sound.
  EXPECT_EQ(level.activations("PausePanel"), (std::vector<bool>{true, false, true, false}));
}

// The level's buttons click, also on the pause screen (the click ignores the listener's pause);
// next and retry play their own "Fill" instead.
TEST(LevelClicks, ButtonsClickWhereTheyHaveNoSoundOfTheirOwn) {
  struct Case {
    const char* method;
    const char* argument;
    int clicks;
  };
  for (const Case& c : {Case{"PauseButton", "false", 1}, Case{"ToggleSounds", "", 1}, Case{"HomeButton", "", 1},
                        Case{"retryButton", "", 0}}) {
    SCOPED_TRACE(c.method);
    Level level;
    level.click("PauseButton", "true");  // the pause screen holds these buttons
    level.game.frames(1);
    const pf::AudioSource* click =
        level.game.engine().world().findByName("ClickSound")->getComponent<pf::AudioSource>();
    // The count is already 1 from opening the pause screen, so a button that clicks brings it to 2
    // and retry leaves it at 1.
    ASSERT_EQ(click->playCount(), 1) << "the pause button clicked";
    EXPECT_TRUE(click->isPlaying()) << "heard although the listener is paused";
    level.click(c.method, c.argument);
    EXPECT_EQ(click->playCount(), 1 + c.clicks);
  }
}

TEST(MessagePanel, ASecondMessageReplacesTheTextAndGoesWithTheFirstOnesHide) {
  Level level;
  level.ui().ShowMsgPanel("first");
  level.game.frames(24);
  level.ui().ShowMsgPanel("second");
  EXPECT_EQ(level.ui().Msg->text(), "second");
  // The hide comes after 0.8 s, which is 48 frames. Here 24 + 23 = 47 have passed since the first
  // message, so the panel is still up.
  level.game.frames(23);
  EXPECT_TRUE(level.ui().MsgPanel->activeSelf());
  level.game.frames(1);  // 0.8 s after the first message
  EXPECT_FALSE(level.ui().MsgPanel->activeSelf());
  // Long enough to pass the second message's own hide at frame 24 + 48 = 72, which finds the panel
  // closed and adds no change to the trace.
  level.game.frames(60);
  EXPECT_EQ(level.activations("MsgPanel"), (std::vector<bool>{true, false}));
}

TEST(MessagePanel, EveryPendingHideClosesTheRewardPanelToo) {
  Level level;
  level.ui().showRewardedPanel("offer");
  level.ui().ShowMsgPanel("note");
  // Just past the 0.8 s of the message. Its hide closes both panels, whichever of them asked for
  // it.
  level.run("wait 0.9\n");
  EXPECT_FALSE(level.ui().MsgPanel->activeSelf());
  EXPECT_FALSE(level.ui().RewardPanel->activeSelf()) << "closed by the message's hide, long before its own 4 s";
}

TEST(MessagePanel, StaysWhileTheGameIsStopped) {
  Level level;
  level.game.engine().time().setTimeScale(0);
  level.ui().ShowMsgPanel("paused");
  // The hide is counted in scaled time, so three seconds of waiting bring it no nearer while the
  // scale is 0.
  level.run("wait 3\n");
  EXPECT_TRUE(level.ui().MsgPanel->activeSelf());
  level.game.engine().time().setTimeScale(1);
  level.run("wait 0.9\n");
  EXPECT_FALSE(level.ui().MsgPanel->activeSelf());
}

TEST(MessagePanel, CancelledHideKeepsItUp) {
  Level level;
  level.ui().ShowMsgPanel("kept");
  // Cancels the pending hide, and nothing else takes the panel down; the wait is more than twice
  // the usual 0.8 s.
  level.ui().cancelinvokefunctions();
  level.run("wait 2\n");
  EXPECT_TRUE(level.ui().MsgPanel->activeSelf());
}

TEST(DoubleCoinButton, WithoutAnAdManagerTheWinScreenSaysNoAdIsAvailable) {
  Level level;
  GameManager::instance->winning();
  level.run("wait 0.2\n");
  // With no ad to show, the press gives only the message, and the button stays for another try.
  level.tap("DoubleCoinButton");
  EXPECT_EQ(level.ui().Msg->text(), kNoAd);
  EXPECT_TRUE(level.ui().MsgPanel->activeSelf());
  EXPECT_TRUE(level.ui().DoubleCoinButton->activeSelf()) << "no reward without an ad";
}

struct DoubleCase {
  int earned;
  const char* shown;
  int wallet;  // before: 50
};

class DoubleCoins : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleCoins, TheRewardShowsTwiceTheCoinsAndAddsThemOnce) {
  Level level(TestGameOptions{.prefsJson = R"({"Coins": 50})"});
  // Written after the level has started, because the start sets the coins collected back to 0.
  level.prefs().setInt("CoinCollected", GetParam().earned);
  GameManager::instance->winning();
  level.run("wait 0.2\n");
  level.ui().DoubleCoinsCollected();  // the ad layer's reward for a watched ad
  EXPECT_FALSE(level.ui().DoubleCoinButton->activeSelf());
  EXPECT_EQ(level.ui().CoinsCollectedText->text(), GetParam().shown);
  // With 40 earned the label shows 80, but the wallet grows by 40, from 50 to 90.
  EXPECT_EQ(level.prefs().getInt("Coins", 0), GetParam().wallet);
}

// Earning nothing is a case of its own: the reward still hides the button, shows "0" and leaves
// the wallet at 50.
INSTANTIATE_TEST_SUITE_P(Earned, DoubleCoins, ::testing::Values(DoubleCase{0, "0", 50}, DoubleCase{40, "80", 90}),
                         [](const auto& info) { return "Earned" + std::to_string(info.param.earned); });

struct HintCase {
  int levelnumber;
  bool help;
  pf::Vec3 secondPointer;  // where the second bolt pointer is placed (help levels)
  // Shown after the first bolt tap: the bolt hint, the hole hint and the second pair.
  bool pin, fill, pinLv3, fillLv3;
  bool keyText;
};

class TutorialHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(TutorialHint, BoltHintThenHoleHintThenNone) {
  const HintCase& c = GetParam();
  // The scene is the build's first level in every case; only the stored "levelnumber" varies, so
  // it is what picks the hints.
  Level level(TestGameOptions{.prefsJson = "{\"levelnumber\": " + std::to_string(c.levelnumber) + "}"});
  UIManager& ui = level.ui();
  // Reads the object's own switch, whether or not its parents are active.
  auto shown = [](const pf::Ref<pf::Object>& o) { return o->activeSelf(); };
  EXPECT_EQ(ui.help, c.help);
  EXPECT_EQ(shown(ui.KeyText), c.keyText);
  EXPECT_EQ(shown(ui.PinObject), c.help);
  if (c.help) {
    EXPECT_FALSE(ui.PinObject->child(0)->activeSelf());
    EXPECT_TRUE(shown(ui.PinObjLv3));
    EXPECT_EQ(ui.PinObjLv3->localPosition(), c.secondPointer);
  }
  level.tap("Bolt1");
  // Gives the tapped bolt time to respond before the hints are read.
  level.run("wait 1\n");
  EXPECT_EQ(shown(ui.PinObject), c.pin);
  EXPECT_EQ(shown(ui.FillObject), c.fill);
  EXPECT_EQ(shown(ui.PinObjLv3), c.pinLv3);
  EXPECT_EQ(shown(ui.FillObjLv3), c.fillLv3);
  level.tap("Hole3");
  level.run("wait 1\n");
  // Placing the bolt in the hole ends the first pair of hints on every level tried, also on level
  // 3, where the bolt pointer was still up after the first tap.
  EXPECT_FALSE(shown(ui.PinObject));
  EXPECT_FALSE(shown(ui.FillObject));
}

// Levels 1 and 2 differ only in where the second pointer stands; level 3 adds the key text and
// changes which hints follow the first tap.
INSTANTIATE_TEST_SUITE_P(
    Levels, TutorialHint,
    ::testing::Values(HintCase{1, true, {87, -113, 0}, false, true, true, false, false},
                      HintCase{2, true, {-240, 462, 0}, false, true, true, false, false},
                      // The key level keeps the bolt pointer and swaps the second pair.
                      HintCase{3, true, {-240, 462, 0}, true, false, false, true, true},
                      // Not a tutorial level: the hint objects stay as the scene has them.
                      HintCase{4, false, {}, false, false, false, false, false}),
    [](const auto& info) { return "Levelnumber" + std::to_string(info.param.levelnumber); });

}  // namespace

// The win screen's group bar promises a gift: a win that fills it pays the gift, once, for the
// newest level; a win that does not fill it, or a replay, pays nothing.
struct GiftCase {
  const char* name;
  const char* prefs;
  int coinsAdded;
};

class GroupGift : public ::testing::TestWithParam<GiftCase> {};

TEST_P(GroupGift, AFullGroupBarPaysItsGiftOnce) {
  const GiftCase& c = GetParam();
  Level level(TestGameOptions{.prefsJson = c.prefs});
  // Taken after the start and before the win, so the difference is what the win paid; without a
  // "Coins" key it is 0.
  const int before = level.prefs().getInt("Coins", 0);
  GameManager::instance->winning();
  level.run("wait 0.2\n");
  EXPECT_EQ(level.prefs().getInt("Coins", 0) - before, c.coinsAdded);
  pf::TextLabel* caption = level.ui().giftText.get();
  ASSERT_NE(caption, nullptr);
  if (c.coinsAdded > 0) {
    EXPECT_EQ(caption->text(), "GIFT: +100 COINS !!!");
    // The label must show the new total and not the gift: a wallet of 7 becomes "107".
    EXPECT_EQ(level.ui().coinText->text(), std::to_string(before + c.coinsAdded));
  } else {
    EXPECT_EQ(caption->text(), "NEXT GIFT");
  }
}

// Levels 5 and 4 each fill their bar and pay. The last case is the same win as the first except
// that "GiftLevel" already holds 5, which marks the gift as paid and stops a second one.
INSTANTIATE_TEST_SUITE_P(
    Wins, GroupGift,
    ::testing::Values(GiftCase{"FifthOfAGroup", R"({"levelnumber": 5, "Level": 5, "Coins": 7})", 100},
                      GiftCase{"FourthOfTheFirstGroup", R"({"levelnumber": 4, "Level": 4})", 100},
                      GiftCase{"MidGroup", R"({"levelnumber": 7, "Level": 7})", 0},
                      GiftCase{"AnOlderLevelReplayed", R"({"levelnumber": 10, "Level": 3})", 0},
                      GiftCase{"TheSameGroupAgain", R"({"levelnumber": 5, "Level": 5, "GiftLevel": 5})", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The stepped bar of the menu moves with the wins: each win of a new level is a step.
TEST(SteppedBar, AWinOfANewLevelIsAStepOnTheMenusBar) {
  TestGame game(TestGameOptions{.prefsJson = R"({"levelnumber": 2, "Level": 2, "CurrentLevel": 1})"});
  game.frames(1);
  GameManager::instance->winning();
  // The step is stored by the win itself, before Next or any other button is pressed.
  EXPECT_EQ(game.engine().prefs().getInt("CurrentLevel", 0), 2);
  // The menu is loaded directly to show that it draws its bar from the stored value.
  game.engine().scenes().loadScene(kMenuScene);
  game.frames(2);
  pf::Object* text = game.engine().world().findByName("progressText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getComponent<pf::TextLabel>()->text(), "2/4");
}

TEST(SteppedBar, AReplayedLevelIsNoStep) {
  // "Level" 2 lies below "levelnumber" 6, which makes this a replay, so the stored step stays at
  // 5.
  TestGame game(TestGameOptions{.prefsJson = R"({"levelnumber": 6, "Level": 2, "CurrentLevel": 5})"});
  game.frames(1);
  GameManager::instance->winning();
  EXPECT_EQ(game.engine().prefs().getInt("CurrentLevel", 0), 5);
}
