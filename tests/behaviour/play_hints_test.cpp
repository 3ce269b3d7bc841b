// The hints of the play go once they have done their job: the unlock message's hand once the
// power-up is used, the key caption once the key has opened its lock, and every one of them when
// the win or fail screen opens.
#include <gtest/gtest.h>

#include <string>

#include "app/game.h"
#include "hud/PowerUpManager.h"
#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "platform/harness/runner.h"
#include "puzzle/GameManager.h"
#include "puzzle/solution_player.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

bool shown(const pf::Ref<pf::Object>& o) { return o && o->activeInHierarchy(); }

}  // namespace

TEST(PlayHints, TheFreezeHandGoesWhenTheFreezeIsUsed) {
  TestGame game(TestGameOptions{.scene = 6, .prefsJson = R"({"Freez": 1, "Freezcount": 1, "levelnumber": 5, "Level": 5})"});
  game.frames(1);
  PowerUpManager& bar = *PowerUpManager::instance;
  ASSERT_TRUE(shown(bar.handfreeze)) << "the first level after the unlock points at the freeze";
  UIManager::INSTANCE->FreezTime();
  game.frames(1);
  EXPECT_FALSE(shown(bar.handfreeze));
  EXPECT_FALSE(shown(bar.MsgBoard));
}

TEST(PlayHints, NothingOfThePlayPointsOverTheWinOrFailScreen) {
  for (bool won : {true, false}) {
    TestGame game(TestGameOptions{.scene = 6, .prefsJson = R"({"Freez": 1, "Freezcount": 1, "levelnumber": 5, "Level": 5})"});
    game.frames(1);
    PowerUpManager& bar = *PowerUpManager::instance;
    ASSERT_TRUE(shown(bar.handfreeze));
    if (won) {
      GameManager::instance->winning();
    } else {
      Timer::timeRemaining = 0.05f;
    }
    game.seconds(0.3);
    ASSERT_TRUE(won ? shown(UIManager::INSTANCE->winpanel) : shown(UIManager::INSTANCE->FailPanel));
    EXPECT_FALSE(shown(bar.handfreeze)) << (won ? "win" : "fail");
    EXPECT_FALSE(shown(bar.MsgBoard)) << (won ? "win" : "fail");
  }
}

TEST(PlayHints, TheKeyCaptionGoesOnceTheKeyHasOpenedItsLock) {
  TestGame game(TestGameOptions{.scene = 4, .prefsJson = R"({"levelnumber": 3, "Level": 3})"});
  ASSERT_TRUE(game.started());
  game.frames(1);
  UIManager& ui = *UIManager::INSTANCE;
  ASSERT_TRUE(shown(ui.KeyText)) << "level 3 asks for its key";
  pf::ScriptRunner runner(game.engine(), "test");
  boltfall::configureRunner(runner);
  std::string error;
  ASSERT_TRUE(playStoredSolution(runner, error)) << error;
  EXPECT_FALSE(shown(ui.KeyText)) << "the key is used";
}
