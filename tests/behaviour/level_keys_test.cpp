// Keys are taken by a move: level 8's key waits under the pig's snout until the player lets the
// snout fall, and not a moment before.
#include <gtest/gtest.h>

#include <string>

#include "app/game.h"
#include "platform/harness/runner.h"
#include "puzzle/TouchDrop.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

constexpr int kLevel8Scene = 9;

int keySounds(const TestGame& g) {
  int n = 0;
  for (const auto& l : g.traceOf("sound"))
    if (l["name"] == "Key" && l["op"] == "play") ++n;
  return n;
}

}  // namespace

TEST(LevelKeys, LevelEightsKeyIsTakenByTheMoveThatDropsTheSnout) {
  TestGame game(TestGameOptions{.scene = kLevel8Scene});
  ASSERT_TRUE(game.started());
  pf::ScriptRunner runner(game.engine(), "test");
  boltfall::configureRunner(runner);
  for (int i = 0; i < 20 * 60 && !(TouchDrop::instance && TouchDrop::instance->start); ++i) game.frames(1);
  ASSERT_TRUE(TouchDrop::instance && TouchDrop::instance->start) << "the camera reaches the board";
  auto tap = [&](const char* name) {
    std::string error;
    ASSERT_TRUE(runner.tapObject(name, error)) << error;
    game.seconds(0.6);
  };
  // The ear comes off first, away from the key; the key stays where it is, however long the
  // player waits.
  tap("Bolt4");
  tap("Hole5");
  game.seconds(10);
  EXPECT_EQ(keySounds(game), 0) << "no key is taken without the move that drops the snout";
  // The snout's bolt goes: the snout falls through the key.
  tap("Bolt3");
  tap("Hole6");
  game.seconds(2);
  EXPECT_EQ(keySounds(game), 1);
}
