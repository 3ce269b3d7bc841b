// The wallet and the level numbers saturate at their ceilings and never go below 0: a coin burst
// on a full wallet, a win at the highest level number, the double-coins reward and a negative
// stored wallet, each played on the real first level.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hud/UIManager.h"
#include "platform/harness/runner.h"
#include "platform/prefs/prefs.h"
#include "progress/counters.h"
#include "puzzle/GameManager.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

struct CounterCase {
  const char* name;
  const char* prefs;  // the store before the level starts
  std::function<void(TestGame&, pf::ScriptRunner&)> play;
  const char* key;
  int expected;
};

void PrintTo(const CounterCase& c, std::ostream* out) { *out << c.name; }

void winTheLevel(TestGame&, pf::ScriptRunner& runner) {
  ASSERT_EQ(runner.run(pf::parseScript("play-solution\nwait 6\n", "test").commands), 0) << runner.error();
}

void doubleTheCoins(TestGame& game, pf::ScriptRunner& runner) {
  GameManager::instance->winning();
  ASSERT_EQ(runner.run(pf::parseScript("wait 0.2\n", "test").commands), 0);
  UIManager::INSTANCE->DoubleCoinsCollected();  // the ad layer's reward for a watched ad
  game.frames(1);
}

void nothing(TestGame& game, pf::ScriptRunner&) { game.frames(1); }

class Counters : public ::testing::TestWithParam<CounterCase> {};

TEST_P(Counters, SaturateAtTheirCeilingAndNeverGoBelowZero) {
  const CounterCase& c = GetParam();
  UIManager::levelAttempts = 0;
  TestGame game(TestGameOptions{.prefsJson = c.prefs});
  ASSERT_TRUE(game.started());
  pf::ScriptRunner runner(game.engine(), "test");
  boltfall::configureRunner(runner);
  game.frames(1);
  c.play(game, runner);
  EXPECT_EQ(game.engine().prefs().getInt(c.key, -1), c.expected);
  // Every value written on the way stayed within range too.
  for (const auto& line : game.traceOf("pref"))
    if (line.value("key", "") == c.key && line.contains("value") && line["value"].is_number_integer()) {
      EXPECT_GE(line["value"].get<long long>(), 0) << line.dump();
      EXPECT_LE(line["value"].get<long long>(), counters::ceilingOf(c.key)) << line.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Counters,
    ::testing::Values(
        CounterCase{"coin bursts on a full wallet", R"({"Coins": 2147483647})", winTheLevel, "Coins",
                    counters::kMostCoins},
        CounterCase{"a win at the highest level number", R"({"Level": 2147483647, "levelnumber": 2147483647})",
                    winTheLevel, "Level", counters::kHighestLevel},
        CounterCase{"the double-coins reward on a full wallet", R"({"Coins": 2147483000, "CoinCollected": 2000000000})",
                    doubleTheCoins, "Coins", counters::kMostCoins},
        CounterCase{"a negative wallet is read as empty", R"({"Coins": -50})", nothing, "Coins", 0},
        CounterCase{"a negative level number is read as the first", R"({"Level": -7})", nothing, "Level", 0},
        CounterCase{"coin bursts on a negative wallet", R"({"Coins": -2147483648})", winTheLevel, "Coins", 15}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Counters, TheDoubledRewardShowsTwiceWhatTheWalletCounts) {
  UIManager::levelAttempts = 0;
  TestGame game(TestGameOptions{.prefsJson = R"({"CoinCollected": 2147483647})"});
  pf::ScriptRunner runner(game.engine(), "test");
  boltfall::configureRunner(runner);
  game.frames(1);
  // The level starts by zeroing the level's coins: set them again as a long level would.
  game.engine().prefs().setInt("CoinCollected", 2147483647);
  doubleTheCoins(game, runner);
  EXPECT_EQ(UIManager::INSTANCE->CoinsCollectedText->text(), std::to_string(2LL * counters::kMostCoins));
}

}  // namespace
