// The menu's pages of level buttons reach every level of the build, and the harness drags.
#include <gtest/gtest.h>

#include <string>

#include "platform/harness/runner.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// The tests open the menu with a chosen store, wait for its level buttons to unlock and then ask
// which named objects can be found, which tells them the page on show. Expected numbers come from
// the build's scene count, so they hold when levels are added. A stored level of 1000 stands for a
// player past the end, who lands on the last page. The last test needs the menu only as a running
// game in which the harness can drag.
constexpr int kMenuScene = 1;

struct Menu {
  TestGame game;
  // Declared after the game because members are built in this order and the runner needs the
  // game's engine.
  pf::ScriptRunner runner;
  explicit Menu(std::string prefs = "")
      : game(TestGameOptions{.scene = kMenuScene, .prefsJson = std::move(prefs)}), runner(game.engine(), "test") {
    game.seconds(1.1);  // past the menu's unlock
  }
  // Relies on the lookup by name passing over objects on hidden pages.
  bool shown(const std::string& name) { return game.engine().world().findByName(name) != nullptr; }
  std::string pageText() {
    pf::Object* o = game.engine().world().findByName("PageText");
    return o ? o->getComponent<pf::TextLabel>()->text() : "";
  }
  void tap(const std::string& name) {
    std::string error;
    ASSERT_TRUE(runner.tapObject(name, error)) << error;
    game.frames(1);
  }
  // Scenes 0 and 1 are not levels, so level n is scene n + 1 and the count is two less than the
  // number of scenes.
  int levels() { return game.engine().scenes().sceneCount() - 2; }
};

TEST(LevelPages, EveryLevelOfTheBuildHasAButtonNamedAfterIt) {
  Menu m(R"({"levelnumber": 1000})");
  // A page holds 20 buttons; with no more levels than that there would be no second page to test.
  ASSERT_GT(m.levels(), 20);
  for (int n = 1; n <= m.levels(); ++n) {
    const std::string name = "lvl" + std::to_string(n);
    // Only one page shows at a time: find the button on its own page.
    pf::Object* button = nullptr;
    // Walks all objects, because a lookup by name would miss the buttons of the pages that are not
    // showing.
    for (auto* o : m.game.engine().world().objects())
      if (o->name() == name) button = o;
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->getComponent<pf::Button>()->argument, std::to_string(n));
    ASSERT_NE(button->child(0), nullptr);
    EXPECT_EQ(button->child(0)->name(), name + "Number");
    EXPECT_EQ(button->child(0)->getComponent<pf::TextLabel>()->text(), std::to_string(n));
  }
}

TEST(LevelPages, ThePageOfTheHighestUnlockedLevelShowsFirst) {
  struct Case {
    const char* prefs;
    int shownLevel;   // 0: the last level of the build
    int hiddenLevel;
  };
  // The cases sit on both sides of the page edge: level 20 is the last on page one and level 21
  // the first on page two. With 1000 stored, the page is held to the last one.
  for (const Case& c : {Case{"", 1, 21}, Case{R"({"levelnumber": 20})", 20, 21}, Case{R"({"levelnumber": 21})", 21, 1},
                        Case{R"({"levelnumber": 1000})", 0, 1}}) {
    SCOPED_TRACE(c.prefs);
    Menu m(c.prefs);
    const int shown = c.shownLevel ? c.shownLevel : m.levels();
    EXPECT_TRUE(m.shown("lvl" + std::to_string(shown)));
    EXPECT_FALSE(m.shown("lvl" + std::to_string(c.hiddenLevel)));
    EXPECT_EQ(m.shown("PrevPage"), shown > 20);
  }
}

TEST(LevelPages, PagesTurnBothWaysAndTheLastLevelStarts) {
  Menu m(R"({"levelnumber": 1000})");
  const int last = m.levels();
  // Division rounded up: 70 levels give 89 / 20 = 4 pages, the last of them holding 10 buttons.
  const int pages = (last + 19) / 20;
  EXPECT_EQ(m.pageText(), std::to_string(pages) + "/" + std::to_string(pages));
  EXPECT_FALSE(m.shown("NextPage"));
  m.tap("PrevPage");
  EXPECT_TRUE(m.shown("NextPage"));
  EXPECT_EQ(m.pageText(), std::to_string(pages - 1) + "/" + std::to_string(pages));
  m.tap("NextPage");
  ASSERT_TRUE(m.shown("lvl" + std::to_string(last)));
  m.tap("lvl" + std::to_string(last));
  // The chosen level is stored at the tap, before the scene has loaded; the seconds that follow
  // let the load finish.
  EXPECT_EQ(m.game.engine().prefs().getInt("Level", 0), last);
  m.game.seconds(3);
  EXPECT_EQ(m.game.engine().scenes().activeSceneIndex(), last + 1);
}

TEST(HarnessDrag, PressesMovesAFrameAtATimeAndReleases) {
  Menu m;
  const std::uint64_t before = m.game.engine().frameCount();
  // Half a second at 60 frames a second gives the 30 moving frames.
  ASSERT_TRUE(m.runner.drag({100, 200}, {160, 260}, 0.5));
  // One frame pressed, 30 frames moving, one frame releasing.
  EXPECT_EQ(m.game.engine().frameCount() - before, 32u);
  EXPECT_FALSE(m.game.engine().input().pointerHeld());
  EXPECT_EQ(m.game.engine().input().pointerPosition().x, 160);
  EXPECT_EQ(m.game.engine().input().pointerPosition().y, 260);
}

}  // namespace
