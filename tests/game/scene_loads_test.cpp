// Scene loads of the shipped scene list: what survives a load, the background load's
// activation gate, and a load of a build index that does not exist.
#include <gtest/gtest.h>

#include "platform/scene/object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

TEST(SceneLoads, OnlyObjectsMarkedToSurviveOutliveALoad) {
  TestGame game(TestGameOptions{.scene = 2});
  ASSERT_TRUE(game.started());
  auto& world = game.engine().world();
  auto& keeper = world.createObject("Keeper");
  keeper.dontDestroyOnLoad();
  // Both references are taken before the load, because a lookup by name afterwards could not tell
  // a survivor from a new object of the same name. A reference turns false once its object is
  // destroyed, which the checks on board and keep rely on.
  pf::Ref<pf::Object> keep(&keeper), board(world.findByName("Board"));
  ASSERT_TRUE(board);
  game.engine().scenes().loadScene(1);
  EXPECT_TRUE(board) << "the load happens at the end of the frame";
  game.frames(1);
  EXPECT_FALSE(board);
  EXPECT_TRUE(keep);
  EXPECT_EQ(game.engine().scenes().activeSceneIndex(), 1);
  EXPECT_TRUE(world.findByName("AudioManager")) << "the sound registry lives for the whole run";
}

TEST(SceneLoads, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  TestGame game(TestGameOptions{.scene = 1});
  auto op = game.engine().scenes().loadSceneAsync(2);
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  // No frame has run yet, so progress is still 0. With the gate closed, five frames bring it to
  // 0.9 and no further, and scene 1 stays active; one frame after the gate opens the switch is
  // complete.
  EXPECT_FLOAT_EQ(op->progress(), 0);
  game.frames(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(game.engine().scenes().activeSceneIndex(), 1);
  op->allowSceneActivation = true;
  game.frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(game.engine().scenes().activeSceneIndex(), 2);
  auto loads = game.traceOf("load");
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads.back()["mode"], "async");
}

TEST(SceneLoads, OutOfRangeIndexIsLoggedAndChangesNothing) {
  TestGame game(TestGameOptions{.scene = 1});
  game.engine().scenes().loadScene(99);
  // The asynchronous call answers a bad index with null, so a caller has to check the result.
  // Together with index 99 above it makes the two error lines counted below.
  EXPECT_EQ(game.engine().scenes().loadSceneAsync(-1), nullptr);
  game.frames(1);
  EXPECT_EQ(game.engine().scenes().activeSceneIndex(), 1);
  EXPECT_EQ(game.logTexts("error").size(), 2u);
}
