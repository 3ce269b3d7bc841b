// From start-up to a running level: the splash's timed wait for the menu, the menu's level
// buttons and play button, the loading of the chosen level's scene, the menu's links and its
// quit question, and the direct loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/method_owner.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "shell/MenuManager.h"
#include "shell/Splash.h"
#include "shell/load_progress.h"
#include "shell/menu.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// Build indices. The levels follow these two scenes, so level n has index n + 1.
constexpr int kSplashScene = 0;
constexpr int kMenuScene = 1;
/// Frames of the 60 Hz headless clock in the splash's 8 s minimum.
constexpr int kSplashFrames = 8 * 60;
/// Frames between a level request and the start of its load (1.2 s).
constexpr int kLevelRequestFrames = 72;

/// The first object of that name, active or not.
pf::Object* named(TestGame& g, std::string_view name) {
  // Objects already being destroyed are passed over, so a name shared with an outgoing object
  // finds the one that stays.
  for (pf::Object* o : g.engine().world().objects())
    if (o->name() == name && !o->destroying()) return o;
  return nullptr;
}

// Null both when there is no such object and when the object has no Button; click() asserts on it,
// other callers dereference it directly.
pf::Button* buttonOf(TestGame& g, std::string_view name) {
  pf::Object* o = named(g, name);
  return o ? o->getComponent<pf::Button>() : nullptr;
}

// Calls the button itself, with no pointer or screen position involved. A button that is not
// interactable ignores the call, which the locked level test relies on.
void click(TestGame& g, std::string_view name) {
  pf::Button* b = buttonOf(g, name);
  ASSERT_NE(b, nullptr) << name;
  b->click();
}

/// The build indices of every scene load requested so far.
std::vector<int> loads(const TestGame& g) {
  // Reads the trace, so it reaches back only to the last clearTrace(). After openMenu() that means
  // the loads the test itself caused.
  std::vector<int> out;
  for (auto& l : g.traceOf("load")) out.push_back(l["index"]);
  return out;
}

/// A menu as a fresh install (or the given store) shows it, its level buttons unlocked.
TestGameOptions menuWith(std::string prefsJson = "") {
  return TestGameOptions{.scene = kMenuScene, .prefsJson = std::move(prefsJson)};
}

// Leaves the menu unlocked and the trace empty, so tests can count their own events from zero. A
// test that wants the unlock events must not use this, as they are cleared here.
void openMenu(TestGame& g) {
  ASSERT_TRUE(g.started());
  g.seconds(1.1);  // past the menu's 1 s unlock
  g.clearTrace();
}

}  // namespace

TEST(Splash, PercentageFollowsTheTimeFractionAndTheMenuReplacesItAfterEightSeconds) {
  TestGame game(TestGameOptions{.scene = kSplashScene});
  ASSERT_TRUE(game.started());
  // 241 frames, numbered 0 to 240. The last one shows 240 / 480 = 0.5 of the time, hence 50%.
  game.frames(kSplashFrames / 2 + 1);  // frames 0 .. 240: 4 s of the 8
  auto* text = named(game, "percentageText")->getComponent<pf::TextLabel>();
  auto* bar = named(game, "loadingBar")->getComponent<pf::UiImage>();
  EXPECT_EQ(text->text(), "50%");  // the menu itself was read long ago
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
  EXPECT_EQ(game.engine().scenes().activeSceneIndex(), kSplashScene);

  // Another 240 frames, 241 to 480. Frame 480 is the first at which the full 8 s have passed.
  game.frames(kSplashFrames / 2);  // through frame 480
  EXPECT_EQ(game.engine().scenes().activeSceneIndex(), kMenuScene);
  // find gives a position in the trace, negative when nothing matches, so it is asserted before it
  // is used as an index.
  int menuAt = game.find([](auto& l) { return l["kind"] == "scene" && l["index"] == kMenuScene; });
  ASSERT_GE(menuAt, 0);
  EXPECT_EQ(game.trace()[menuAt]["frame"], kSplashFrames);
  // Every percentage shown was the time fraction of its frame, never more.
  std::string last;
  for (auto& l : game.traceOf("text")) {
    if (l["object"] != "percentageText") continue;
    const int frame = l["frame"];
    // The cast comes before the division: with integers each frame before 480 would give 0.
    EXPECT_EQ(l["value"], percentText(static_cast<float>(frame) / kSplashFrames)) << "frame " << frame;
    last = l["value"];
  }
  EXPECT_EQ(last, "100%");
}

TEST(Splash, WithNoMinimumTimeTheMenuComesAsSoonAsItIsRead) {
  TestGame game(TestGameOptions{.scene = kSplashScene});
  auto* splash = game.engine().world().findObjectOfType<Splash>();
  ASSERT_NE(splash, nullptr);
  // Changed before the first frame runs, so the splash starts out with no minimum to wait for.
  splash->minimumLoadTime = 0;
  game.frames(2);  // frame 0 asks, the scene is read at its end; frame 1 lets it in
  EXPECT_EQ(game.engine().scenes().activeSceneIndex(), kMenuScene);
}

// The load counts as complete at a progress of 0.9, so it is scaled by that: 0.45 gives 0.5. With
// 6 of 8 s elapsed the time gives 0.75, and the smaller value, 0.5, is shown. After 20 of 8 s the
// result stays at 1. A minimum of 0 counts the time as done, which must not become a division by
// zero.
TEST(SplashShownFraction, IsTheSmallerOfTheLoadAndTheTime) {
  struct Case {
    float progress, elapsed, minimum, shown;
  } cases[] = {
      {0.9f, 4, 8, 0.5f},   // loaded, half the time
      {0.45f, 6, 8, 0.5f},  // half loaded, most of the time
      {0.9f, 20, 8, 1},     // both done
      {0.0f, 0, 0, 0},      // no minimum: the load alone
      {0.9f, 0, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Splash::shownFraction(c.progress, c.elapsed, c.minimum), c.shown)
        << c.progress << " after " << c.elapsed << " of " << c.minimum;
}

TEST(MenuStart, CreatesMissingPowerUpCountersShowsTheCoinsAndKeepsTheButtonsUntilTheUnlock) {
  // One counter is stored and the others are absent, so the test sees both sides: an existing 3 is
  // kept and not reset, and a missing Unscrewcount is created as 0.
  TestGame game(menuWith(R"({"Freezcount": 3, "Coins": 125})"));
  ASSERT_TRUE(game.started());
  game.frames(1);
  auto& prefs = game.engine().prefs();
  EXPECT_EQ(prefs.getInt("Freezcount", -1), 3);
  EXPECT_EQ(prefs.getInt("Unscrewcount", -1), 0);
  // Not every absent counter is created at the start: Undocount must stay out of the store.
  EXPECT_FALSE(prefs.hasKey("Undocount"));
  EXPECT_EQ(named(game, "MenuCoinText")->getComponent<pf::TextLabel>()->text(), "125");
  EXPECT_EQ(named(game, "LevelCoinText")->getComponent<pf::TextLabel>()->text(), "125");
  ASSERT_NE(MenuManager::Instance.get(), nullptr);
  // One button per level of the build (its scenes after the splash and the menu), LevelParent's
  // header skipped.
  EXPECT_EQ(MenuManager::Instance->Levels.size(), static_cast<std::size_t>(game.engine().scenes().sceneCount() - 2));
  EXPECT_FALSE(buttonOf(game, "lvl1")->interactable());  // as the scene has it, for the first second
}

// An absent levelnumber and a stored 0 both leave level 1 open, so there is always a level to
// press.
TEST(MenuUnlock, ButtonsUpToTheHighestUnlockedLevelArePressable) {
  struct Case {
    const char* prefs;
    int unlocked;
  } cases[] = {{"", 1}, {R"({"levelnumber": 5})", 5}, {R"({"levelnumber": 12})", 12}, {R"({"levelnumber": 0})", 1}};
  for (const Case& c : cases) {
    TestGame game(menuWith(c.prefs));
    ASSERT_TRUE(game.started());
    // The trace is read below, so this waits out the unlock by hand instead of calling openMenu(),
    // which clears it.
    game.seconds(1.1);
    // Compared as an ordered list: the buttons must be unlocked from lvl1 upwards, each of them
    // once, with no event for a locked one.
    std::vector<std::string> unlockedByTrace;
    for (auto& l : game.traceOf("interactable"))
      if (l["value"] == true) unlockedByTrace.push_back(l["object"]);
    std::vector<std::string> expected;
    const int levels = game.engine().scenes().sceneCount() - 2;
    for (int n = 1; n <= levels; ++n) {
      const std::string name = "lvl" + std::to_string(n);
      EXPECT_EQ(buttonOf(game, name)->interactable(), n <= c.unlocked) << name << " with " << c.unlocked;
      if (n <= c.unlocked) expected.push_back(name);
    }
    EXPECT_EQ(unlockedByTrace, expected) << c.unlocked;
  }
}

TEST(MenuUnlock, ALockedButtonDoesNothing) {
  TestGame game(menuWith());
  openMenu(game);
  click(game, "lvl2");
  // Longer than the 1.2 s between a request and its load, so a load wrongly asked for would have
  // shown up by now.
  game.seconds(2);
  EXPECT_TRUE(game.traceOf("pref").empty());
  EXPECT_TRUE(loads(game).empty());
}

TEST(MenuPlay, FreshInstallPlayButtonLoadsLevelOneAfterTheLoadingPanelShows) {
  TestGame game(menuWith());
  openMenu(game);
  // The number of the first frame that runs after the click. With it as N, the frames N to N + 70
  // must not load, and N + 71 must.
  const std::uint64_t clickFrame = game.engine().frameCount();
  click(game, "LoadLevelnew");
  // The level is stored at once, and the load reads it from the store when the delay is over.
  EXPECT_EQ(game.engine().prefs().getInt("Level", -1), 1);
  EXPECT_TRUE(MenuManager::Instance->LoadingPanel->activeInHierarchy());
  game.frames(kLevelRequestFrames - 1);
  EXPECT_TRUE(loads(game).empty());
  // The first of these frames asks for the load; after the second the level's scene is active.
  game.frames(2);
  ASSERT_EQ(loads(game), std::vector<int>{2});
  EXPECT_EQ(game.traceOf("load")[0]["frame"], clickFrame + kLevelRequestFrames - 1);
  EXPECT_EQ(game.engine().scenes().activeSceneIndex(), 2);
}

TEST(MenuClicks, TheMenusButtonsClickAndThePlayButtonHasItsOwnSound) {
  struct Case {
    const char* button;
    const char* sounding;
    const char* silent;
  };
  // Every case gets a game of its own, so a sound still playing from one click cannot pass for the
  // sound of the next.
  for (const Case& c : {Case{"lvl1", "BtnSound", "PlayBtnSound"}, Case{"ToggleMusic", "BtnSound", "PlayBtnSound"},
                        Case{"LoadLevelnew", "PlayBtnSound", "BtnSound"}}) {
    TestGame game(menuWith());
    openMenu(game);
    click(game, c.button);
    EXPECT_TRUE(named(game, c.sounding)->getComponent<pf::AudioSource>()->isPlaying()) << c.button;
    EXPECT_FALSE(named(game, c.silent)->getComponent<pf::AudioSource>()->isPlaying()) << c.button;
  }
}

// Level n opens index n + 1, and 0 is treated like level 1. With 10 scenes, level 8 is the last
// and opens index 9, while level 9 would need index 10 and is refused. Negative numbers are
// refused too.
TEST(MenuLevelRequest, LevelNumberMapsToItsBuildIndexOrIsRefused) {
  int sceneCount = 0;
  {
    // The count is read from a running game, so the cases follow the build when levels are added.
    // The scope ends this game before the cases start theirs.
    TestGame probe(menuWith());
    sceneCount = probe.engine().scenes().sceneCount();
  }
  struct Case {
    int level;
    int buildIndex;  // -1: refused
  };
  const std::vector<Case> cases = {
      {0, 2}, {1, 2}, {5, 6}, {sceneCount - 2, sceneCount - 1}, {sceneCount - 1, -1}, {99, -1}, {-1, -1}};
  for (const Case& c : cases) {
    // The stored 99 is above the number of levels, so a refusal comes from the range of the build
    // and not from the player's progress.
    TestGame game(menuWith(R"({"levelnumber": 99})"));
    openMenu(game);
    // A level button passes its number; the store is what the delayed load reads.
    MenuManager::Instance->LoadLevel(c.level);
    // One frame more than the delay, so that an accepted level is already the active scene when it
    // is checked.
    game.frames(kLevelRequestFrames + 1);
    const std::vector<std::string> warnings = game.logTexts("warning");
    if (c.buildIndex < 0) {
      EXPECT_TRUE(loads(game).empty()) << c.level;
      // Exactly one warning: the refusal is decided once, not again on each later frame.
      EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Level number is out of range."), 1) << c.level;
      EXPECT_FALSE(MenuManager::Instance->LoadingPanel->activeInHierarchy()) << "a refused load hides its panel";
      EXPECT_TRUE(MenuManager::Instance->MessagePanel->activeInHierarchy()) << "and says why";
    } else {
      EXPECT_EQ(loads(game), std::vector<int>{c.buildIndex}) << c.level;
      EXPECT_EQ(game.engine().scenes().activeSceneIndex(), c.buildIndex);
    }
  }
}

// The scheme is compared without regard to case, so HTTP passes. Other schemes, a link containing
// a space and the empty link are refused.
TEST(MenuLinks, OnlyWebLinksReachTheOpener) {
  struct Case {
    const char* link;
    bool opened;
  } cases[] = {{"https://boltfall.example.com/privacy", true},
               {"HTTP://example.com/a?b=c", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"https://example.com/a b", false},
               {"", false}};
  TestGame game(menuWith());
  openMenu(game);
  for (const Case& c : cases) {
    // Cleared for each link, so the count of 0 or 1 belongs to this link alone.
    game.clearTrace();
    MenuManager::Instance->OpenLinks(c.link);
    auto opened = game.traceOf("open-url");
    ASSERT_EQ(opened.size(), c.opened ? 1u : 0u) << c.link;
    if (c.opened) {
      EXPECT_EQ(opened[0]["url"], c.link);
    }
  }
}

TEST(MenuLinks, EveryLinkButtonOfTheMenuOpensAWebPage) {
  TestGame game(menuWith());
  openMenu(game);
  int links = 0;
  for (pf::Button* b : game.engine().world().findObjectsOfType<pf::Button>()) {
    // Buttons are picked by the method they call, so a link button added to the menu later is
    // covered without a change here.
    if (b->method != "OpenLinks") continue;
    ++links;
    game.clearTrace();
    b->click();
    auto opened = game.traceOf("open-url");
    ASSERT_EQ(opened.size(), 1u) << b->gameObject().name() << " " << b->argument;
    EXPECT_EQ(opened[0]["url"], b->argument);
    EXPECT_TRUE(b->argument.starts_with("https://")) << b->argument;
  }
  // Without this the test would pass on a menu with no link buttons, since the loop would check
  // nothing.
  EXPECT_GE(links, 1);
}

// The panel's own active flag is followed through both answers. Refusing must leave no quit event,
// and the later yes must leave exactly one. Quitting is only a request noted by the device, so the
// test can still read it afterwards.
TEST(MenuQuit, RefusingClosesTheQuestionAndYesQuits) {
  TestGame game(menuWith());
  openMenu(game);
  pf::Object* panel = named(game, "QuitPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  click(game, "ShowQuitPanel");
  EXPECT_TRUE(panel->activeSelf());
  click(game, "DontQuit");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(game.traceOf("quit").empty());
  click(game, "ShowQuitPanel");
  click(game, "QuitGame");
  EXPECT_EQ(game.traceOf("quit").size(), 1u);
  EXPECT_TRUE(game.engine().device().quitRequested());
}

TEST(MenuRemoveAds, ButtonShowsTheOfferAndItsOkButtonClosesIt) {
  TestGame game(menuWith());
  openMenu(game);
  // Taken from the manager's own field, so the test also shows that the scene has set this
  // reference.
  pf::Object* panel = MenuManager::Instance->Remove_AdPanel.get();
  ASSERT_NE(panel, nullptr);
  click(game, "BuyRemoveAds");
  EXPECT_TRUE(panel->activeSelf());
  click(game, "HideRemoveAdPanel");
  EXPECT_FALSE(panel->activeSelf());
}

// Here levelnumber is used as a build index as it stands: 5 opens index 5, whereas the menu's
// level 5 opens index 6. From sceneCount upwards a random index is taken. With 10 scenes, 9 still
// opens index 9, while 10 or 1000 opens one from 1 to 8.
TEST(DirectLoader, OpensTheUnlockedLevelsIndexOrARandomSceneBeyondTheLast) {
  int sceneCount = 0;
  {
    TestGame probe(menuWith());
    sceneCount = probe.engine().scenes().sceneCount();
  }
  struct Case {
    int levelnumber;
    int lo, hi;  // the build index loaded lies in lo..hi
  };
  const std::vector<Case> cases = {{1, 1, 1},
                                   {5, 5, 5},
                                   {sceneCount - 1, sceneCount - 1, sceneCount - 1},
                                   {sceneCount, 1, sceneCount - 2},
                                   {1000, 1, sceneCount - 2}};
  for (const Case& c : cases) {
    TestGame game(menuWith(R"({"levelnumber": )" + std::to_string(c.levelnumber) + "}"));
    openMenu(game);
    // The component is added to a running menu and makes its request in the next frame, without
    // the menu's 72 frame delay.
    game.engine().world().createObject("Loader").addComponent<menu>();
    game.frames(1);
    auto requested = game.traceOf("load");
    ASSERT_EQ(requested.size(), 1u) << c.levelnumber;
    EXPECT_EQ(requested[0]["mode"], "sync");
    // The random cases can only be held to a range; for the others lo equals hi, which makes the
    // check exact.
    const int index = requested[0]["index"];
    EXPECT_GE(index, c.lo) << c.levelnumber;
    EXPECT_LE(index, c.hi) << c.levelnumber;
  }
}

TEST(MenuScene, EveryButtonReachesAMethodThatTakesItsArgument) {
  TestGame game(menuWith());
  ASSERT_TRUE(game.started());
  int buttons = 0;
  // Goes through all objects, not only the active ones, so buttons on closed panels are checked as
  // well.
  for (pf::Object* o : game.engine().world().objects()) {
    pf::Button* b = o->getComponent<pf::Button>();
    if (!b) continue;
    ++buttons;
    pf::Object* target = b->target.get();
    ASSERT_NE(target, nullptr) << o->name();
    // Buttons name their method as text, so a misspelt or renamed method would not stop the build.
    // This lookup is what catches it.
    pf::Component* owner = pf::findMethodOwner(*target, b->method);
    ASSERT_NE(owner, nullptr) << o->name() << " calls " << b->method;
    // A button that names no component accepts whichever component of the target has the method.
    if (!b->component.empty()) {
      EXPECT_EQ(owner->typeName(), b->component) << o->name();
    }
    // Each level button passes its own number.
    if (b->method == "LoadLevel") {
      EXPECT_EQ(o->name(), "lvl" + b->argument);
    }
    // ... and every button of the menu is heard.
    bool heard = false;
    // The sound is an extra call beside the button's main one. Each extra call must reach a method
    // of its target, and at least one must be a click sound.
    for (const pf::ButtonCall& also : b->alsoCall) {
      ASSERT_NE(also.target.get(), nullptr) << o->name();
      EXPECT_NE(pf::findMethodOwner(*also.target.get(), also.method), nullptr) << o->name() << " calls " << also.method;
      heard = heard || also.method == "PlayClickSound" || also.method == "PlayBtnSoundPlay";
    }
    EXPECT_TRUE(heard) << o->name() << " makes no click sound";
  }
  // The levels, the play button, the switches at least.
  EXPECT_GE(buttons, game.engine().scenes().sceneCount() - 2 + 1 + 3);
}
