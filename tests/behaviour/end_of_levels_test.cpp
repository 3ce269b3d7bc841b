// The end of the levels: winning the last level and pressing Next leads to the menu, which says
// every level is won and keeps each of them open to replay; nothing ever asks for a level past the
// last, and a load the menu refuses never leaves its loading panel up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hud/UIManager.h"
#include "platform/harness/runner.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "puzzle/solution_player.h"
#include "shell/MenuManager.h"
#include "app/game.h"
#include "shell/LevelPages.h"
#include "support/test_game.h"

using testing_support::TempDir;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

constexpr int kMenuScene = 1;

pf::Object* named(TestGame& g, std::string_view name) {
  for (pf::Object* o : g.engine().world().objects())
    if (o->name() == name && !o->destroying()) return o;
  return nullptr;
}

void click(TestGame& g, std::string_view name) {
  pf::Object* o = named(g, name);
  // A level button on another page of the menu: the player turns to its page first.
  if (o && !o->activeInHierarchy())
    if (pf::Object* pager = named(g, "LevelPager"))
      if (auto* pages = pager->getComponent<LevelPages>())
        for (int p = 0; p < pages->pageCount() && !o->activeInHierarchy(); ++p) pages->ShowPage(p);
  pf::Button* b = o ? o->getComponent<pf::Button>() : nullptr;
  ASSERT_NE(b, nullptr) << name;
  b->click();
}

int warnings(const TestGame& g, const std::string& text) {
  const auto w = g.logTexts("warning");
  return static_cast<int>(std::count(w.begin(), w.end(), text));
}

std::string messageOf(TestGame& g) {
  pf::Object* o = named(g, "MessageText");
  auto* label = o ? o->getComponent<pf::TextLabel>() : nullptr;
  return label ? label->text() : "";
}

}  // namespace

TEST(EndOfLevels, WinningTheLastLevelLeadsToAMenuThatSaysSoAndReplaysAnyLevel) {
  TempDir dir;
  int lastScene = 0, lastLevel = 0;
  {
    TestGame probe(TestGameOptions{.scene = -1});
    ASSERT_TRUE(probe.engine().scenes().loadBuildList(testing_support::testContentDir()));
    lastScene = probe.engine().scenes().sceneCount() - 1;
    lastLevel = lastScene - 1;
  }
  const std::string store = "{\"levelnumber\": " + std::to_string(lastLevel) + ", \"Level\": " +
                            std::to_string(lastLevel) + "}";
  {
    TestGame game(TestGameOptions{.scene = lastScene, .dataDir = dir.path(), .prefsJson = store});
    ASSERT_TRUE(game.started());
    pf::ScriptRunner runner(game.engine(), "test");
    boltfall::configureRunner(runner);
    std::string error;
    ASSERT_TRUE(playStoredSolution(runner, error)) << error;
    for (int i = 0; i < 60 * 30 && !(UIManager::INSTANCE && UIManager::INSTANCE->win); ++i) game.frames(1);
    ASSERT_TRUE(UIManager::INSTANCE->win);
    game.seconds(0.5);
    click(game, "nextbutton");
    game.frames(3);
    EXPECT_EQ(game.engine().scenes().activeSceneIndex(), kMenuScene) << "Next after the last level: the menu";
    EXPECT_EQ(game.engine().prefs().getInt("levelnumber", 0), lastLevel) << "no level past the last is unlocked";
    EXPECT_EQ(game.engine().prefs().getInt("AllLevelsWon", 0), 1);
  }
  // A later start: the menu tells the player, Play loads nothing, and any level can be replayed.
  TestGame game(TestGameOptions{.scene = kMenuScene, .dataDir = dir.path()});
  ASSERT_TRUE(game.started());
  game.seconds(1.1);
  game.clearTrace();
  for (int level = 1; level <= lastLevel; ++level) {
    pf::Object* button = named(game, "lvl" + std::to_string(level));
    ASSERT_NE(button, nullptr) << level;
    EXPECT_TRUE(button->getComponent<pf::Button>()->interactable()) << "level " << level << " can be replayed";
  }
  click(game, "LoadLevelnew");
  game.seconds(2);
  EXPECT_TRUE(game.traceOf("load").empty()) << "Play asks for no level past the last";
  EXPECT_EQ(warnings(game, "Level number is out of range."), 0);
  EXPECT_FALSE(MenuManager::Instance->LoadingPanel->activeInHierarchy());
  EXPECT_NE(messageOf(game).find("WON EVERY LEVEL"), std::string::npos) << messageOf(game);
  game.seconds(3);
  EXPECT_FALSE(MenuManager::Instance->MessagePanel->activeInHierarchy()) << "the message goes again";
  click(game, "lvl5");
  game.seconds(1.5);
  EXPECT_EQ(game.engine().scenes().activeSceneIndex(), 6) << "level 5 plays again";
}

// Stores written before the unlock stopped at the last level hold one past it; those players have
// won everything too, and their menu must not hang under a loading panel.
TEST(EndOfLevels, AStoreThatUnlockedOnePastTheLastLevelIsAPlayerWhoWonThemAll) {
  int sceneCount = 0;
  {
    TestGame probe(TestGameOptions{.scene = kMenuScene});
    sceneCount = probe.engine().scenes().sceneCount();
  }
  const int pastLast = sceneCount - 1;  // level number one past the last level
  for (const char* button : {"LoadLevelnew", "lvl1"}) {
    TestGame game(TestGameOptions{.scene = kMenuScene,
                                  .prefsJson = "{\"levelnumber\": " + std::to_string(pastLast) + "}"});
    ASSERT_TRUE(game.started());
    game.seconds(1.1);
    game.clearTrace();
    EXPECT_EQ(MenuManager::Instance->levelUnlocked, pastLast - 1);
    click(game, button);
    game.seconds(2);
    if (std::string(button) == "lvl1") {
      EXPECT_EQ(game.engine().scenes().activeSceneIndex(), 2) << "any level can still be replayed";
      continue;
    }
    EXPECT_TRUE(game.traceOf("load").empty());
    EXPECT_EQ(warnings(game, "Level number is out of range."), 0);
    EXPECT_FALSE(MenuManager::Instance->LoadingPanel->activeInHierarchy()) << "the loading panel is not left up";
    EXPECT_TRUE(MenuManager::Instance->MessagePanel->activeInHierarchy());
  }
}
