// Feedback for what the board will not do, and the back action: a tap on a locked bolt or on a
// hole that wood still covers shakes the bolt with a sound; Escape pauses a level and resumes it,
// and in the menu closes the panel on top.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hud/UIManager.h"
#include "platform/engine.h"
#include "platform/harness/runner.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "shell/MenuManager.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

struct Board {
  TestGame game;
  pf::ScriptRunner runner;
  explicit Board(TestGameOptions options) : game(std::move(options)), runner(game.engine(), "test") {
    boltfall::configureRunner(runner);
    game.frames(1);
  }
  void tap(const std::string& name) {
    std::string error;
    ASSERT_TRUE(runner.tapObject(name, error)) << error;
  }
  int refusals() const {
    int n = 0;
    for (auto& l : game.traceOf("sound"))
      if (l["name"] == "Refused" && l["op"] == "play") ++n;
    return n;
  }
  /// The largest turn (degrees about the board's normal) the bolt shows over the next `frames`.
  float largestTurn(const std::string& bolt, int frames) {
    pf::Object* b = game.engine().world().findByName(bolt);
    float most = 0;
    for (int i = 0; i < frames && b; ++i) {
      game.frames(1);
      const pf::Quat q = b->localRotation();
      most = std::max(most, 2 * std::asin(std::min(1.0f, std::fabs(q.z))) * 57.29578f);
    }
    return most;
  }
};

void back(TestGame& g) {
  g.engine().input().pressBack();
  g.frames(1);
}

struct RefusalCase {
  const char* name;
  const char* level;
  std::vector<const char*> taps;
  const char* shaken;  // "" : no refusal
};

class RefusedTap : public ::testing::TestWithParam<RefusalCase> {};

}  // namespace

TEST_P(RefusedTap, ShakesTheBoltWithASound) {
  const RefusalCase& c = GetParam();
  Board board(TestGameOptions{.fixtureLevel = c.level});
  for (const char* t : c.taps) {
    board.tap(t);
    board.game.seconds(0.4);
  }
  board.game.clearTrace();
  // The last tap again, now that everything it started has ended.
  board.tap(c.taps.back());
  const float turn = board.largestTurn(*c.shaken ? c.shaken : "Bolt1", 20);
  if (*c.shaken) {
    EXPECT_EQ(board.refusals(), 1);
    EXPECT_GT(turn, 5) << "the bolt shakes";
    board.game.seconds(0.5);
    EXPECT_LT(board.largestTurn(c.shaken, 1), 0.01f) << "and comes back square";
  } else {
    EXPECT_EQ(board.refusals(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Taps, RefusedTap,
    ::testing::Values(RefusalCase{"ALockedBolt", "key_lock.json", {"Bolt2"}, "Bolt2"},
                      RefusalCase{"ACoveredHoleWithABoltLifted", "covered_hole.json", {"Bolt1", "Hole3"}, "Bolt1"},
                      RefusalCase{"ACoveredHoleWithNoBoltLifted", "covered_hole.json", {"Hole3"}, ""},
                      RefusalCase{"AFreeBolt", "covered_hole.json", {"Bolt1"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackAction, PausesALevelAndResumesIt) {
  Board board(TestGameOptions{.fixtureLevel = "three_plugs.json"});
  UIManager& ui = *UIManager::INSTANCE;
  back(board.game);
  EXPECT_TRUE(ui.PausePanel->activeInHierarchy());
  EXPECT_EQ(board.game.engine().time().timeScale(), 0);
  back(board.game);
  EXPECT_FALSE(ui.PausePanel->activeInHierarchy());
  EXPECT_EQ(board.game.engine().time().timeScale(), 1);
}

TEST(BackAction, ClosesTheMenusTopPanelAndThenAsksToQuit) {
  TestGame game(TestGameOptions{.scene = 1});
  ASSERT_TRUE(game.started());
  game.seconds(1.1);
  MenuManager& menu = *MenuManager::Instance;
  menu.BuyRemoveAds();
  menu.ShowMessage("HELLO !!!");
  back(game);
  EXPECT_FALSE(menu.MessagePanel->activeInHierarchy()) << "the top panel first";
  EXPECT_TRUE(menu.Remove_AdPanel->activeInHierarchy());
  back(game);
  EXPECT_FALSE(menu.Remove_AdPanel->activeInHierarchy());
  back(game);
  ASSERT_TRUE(menu.QuitQuestion);
  EXPECT_TRUE(menu.QuitQuestion->activeInHierarchy()) << "nothing open: the quit question";
  back(game);
  EXPECT_FALSE(menu.QuitQuestion->activeInHierarchy());
  EXPECT_FALSE(game.engine().quitRequested());
}
