// Collect boards: pieces hang on their bolts by 3D joints; a tap collects a bolt (its joints
// break at once, its head flies to the interface target for 2 s and the bolt ends done), and
// the select-by-list pick-up chooses one bolt at a time, which can then be dragged.
#include <gtest/gtest.h>

#include "hud/UIManager.h"
#include "platform/camera/camera.h"
#include "platform/harness/runner.h"
#include "platform/harness/script.h"
#include "platform/physics3d/collider.h"
#include "platform/physics3d/fixed_joint.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_rect.h"
#include "puzzle/Bolt.h"
#include "puzzle/GameManager.h"
#include "puzzle/TouchBolt.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// Level 31 "Bolt Collector" and level 33 "Pick and Collect" (build index = level + 1).
constexpr int kCollector = 32;
constexpr int kPickAndCollect = 34;

struct Board {
  TestGame game;
  pf::ScriptRunner runner;
  explicit Board(int scene) : game(TestGameOptions{.scene = scene}), runner(game.engine(), "test") {
    boltfall::configureRunner(runner);
    game.frames(30);
  }
  pf::Object* find(const std::string& name) { return game.engine().world().findByName(name); }
  Bolt& bolt(const std::string& name) { return *find(name)->getComponent<Bolt>(); }
  void tap(const std::string& name) {
    std::string error;
    ASSERT_TRUE(runner.tapObject(name, error)) << error;
  }
  float pieceY(int i) { return find("Piece" + std::to_string(i))->position().y; }
};

TEST(CollectBoard, ATapBreaksTheJointsAtOnceAndTheHeadFliesForTwoSeconds) {
  Board b(kCollector);
  ASSERT_NE(TouchBolt::instance.get(), nullptr);
  Bolt& bolt3 = b.bolt("Bolt3");
  ASSERT_EQ(bolt3.connectedJoints.size(), 1u);
  EXPECT_EQ(bolt3.boltstate, Bolt::states::Null);
  const float y = b.pieceY(3);
  pf::Object* head = b.find("BoltHead3");
  ASSERT_NE(head, nullptr);
  const pf::Vec3 start = head->position();
  b.tap("Bolt3");
  // The joint is gone at the tap and the piece falls while the head is still on its way.
  EXPECT_EQ(bolt3.connectedJoints[0].get(), nullptr);
  EXPECT_FALSE(b.find("Bolt3")->getComponent<pf::Collider>()->enabled());
  b.game.seconds(0.5);
  EXPECT_LT(b.pieceY(3), y - 0.3f);
  EXPECT_EQ(bolt3.boltstate, Bolt::states::Null);
  EXPECT_NE(head->position().y, start.y);
  b.game.seconds(1.6);
  EXPECT_EQ(bolt3.boltstate, Bolt::states::done);
  EXPECT_FALSE(head->activeSelf());
  // The head ended under the interface target: the coin counter's place on the screen.
  pf::Object* target = GameManager::instance->uiimage.get();
  ASSERT_NE(target, nullptr);
  const pf::Vec2 aim = target->getComponent<pf::UiRect>()->screenCenter();
  const pf::Vec3 seen = pf::Camera::main()->worldToScreenPoint(head->position());
  EXPECT_NEAR(seen.x, aim.x, 4);
  EXPECT_NEAR(seen.y, aim.y, 4);
  // The other pieces still hang: their bolts were not tapped.
  EXPECT_EQ(GameManager::instance->donecount, 1);
}

TEST(CollectBoard, TwoBoltsTappedTogetherFlyTogetherAndBothEndDone) {
  Board b(kCollector);
  b.tap("Bolt1");
  b.tap("Bolt2");
  EXPECT_EQ(b.bolt("Bolt1").boltstate, Bolt::states::Null);
  b.game.seconds(2.1);
  EXPECT_EQ(b.bolt("Bolt1").boltstate, Bolt::states::done);
  EXPECT_EQ(b.bolt("Bolt2").boltstate, Bolt::states::done);
  // A collected bolt cannot be collected again: the ray passes through it.
  EXPECT_FALSE(b.find("Bolt1")->getComponent<pf::Collider>()->enabled());
}

TEST(CollectBoard, ClearedByItsStoredSolutionToTheWin) {
  for (int scene : {kCollector, kCollector + 1, kPickAndCollect}) {
    SCOPED_TRACE(scene);
    Board b(scene);
    ASSERT_EQ(b.runner.run(pf::parseScript("play-solution\nwait 10\n", "t").commands), 0) << b.runner.error();
    EXPECT_TRUE(UIManager::INSTANCE && UIManager::INSTANCE->win);
    EXPECT_EQ(GameManager::instance->donecount, GameManager::instance->totalcount);
  }
}

TEST(CollectBoard, SelectByListKeepsOneBoltAndSendsTheOtherHome) {
  Board b(kPickAndCollect);
  Bolt& a = b.bolt("Bolt6");
  Bolt& c = b.bolt("Bolt7");
  EXPECT_TRUE(a.connectedJoints.empty());
  const pf::Vec3 home = a.pos;
  b.tap("Bolt6");
  EXPECT_EQ(a.boltstate, Bolt::states::select);
  b.game.seconds(0.4);
  EXPECT_NEAR(b.find("Bolt6")->localPosition().z, home.z - TouchBolt::kRaise, 1e-4);
  // Drag it: it follows the pointer in the plane parallel to the screen.
  pf::Camera* cam = pf::Camera::main();
  const pf::Vec3 s = cam->worldToScreenPoint(b.find("Bolt6")->position());
  const pf::Vec3 before = b.find("Bolt6")->position();
  ASSERT_TRUE(b.runner.drag({s.x, s.y}, {s.x + 80, s.y - 60}, 0.3));
  const pf::Vec3 after = b.find("Bolt6")->position();
  EXPECT_GT(after.x, before.x + 0.2f);
  EXPECT_GT(after.y, before.y + 0.2f);
  // A second bolt: it is chosen, the first goes home and keeps its state.
  b.tap("Bolt7");
  b.game.seconds(0.4);
  EXPECT_EQ(c.boltstate, Bolt::states::select);
  EXPECT_EQ(a.boltstate, Bolt::states::select);
  ASSERT_EQ(GameManager::instance->selected.size(), 1u);
  EXPECT_EQ(GameManager::instance->selected[0].get(), b.find("Bolt7"));
  EXPECT_NEAR(b.find("Bolt6")->localPosition().x, home.x, 1e-3);
  EXPECT_NEAR(b.find("Bolt6")->localPosition().y, home.y, 1e-3);
  // Choosing the chosen one again changes nothing.
  b.tap("Bolt7");
  EXPECT_EQ(GameManager::instance->selected.size(), 1u);
}

}  // namespace
