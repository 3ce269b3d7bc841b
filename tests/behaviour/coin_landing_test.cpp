// Where a coin burst's coins end their flight on screen: on the level's coin counter icon, not
// short of it (the coins fly in their pile's space, so the burst templates' placement decides).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "hud/UIManager.h"
#include "platform/camera/camera.h"
#include "platform/harness/runner.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_rect.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TestGame;

namespace {

// A coin of a running burst: a child of a burst's pile, awake (the templates stay inactive).
bool isFlyingCoin(const pf::Object& o) {
  const pf::Object* pile = o.parent();
  return o.activeInHierarchy() && o.name().starts_with("Coin") && pile && pile->name() == "Pile" && pile->parent() &&
         (pile->parent()->name().starts_with("SingleCoin") || pile->parent()->name().starts_with("MultipleCoin"));
}

}  // namespace

TEST(CoinBurst, CoinsEndTheirFlightOnTheCounterIcon) {
  TestGame game;
  pf::ScriptRunner runner(game.engine(), "test");
  boltfall::configureRunner(runner);
  game.frames(1);
  std::string error;
  ASSERT_TRUE(runner.tapObject("Bolt1", error)) << error;
  game.seconds(0.4);
  ASSERT_TRUE(runner.tapObject("Hole3", error)) << error;

  // The last screen place of every coin before it goes into the counter.
  std::map<pf::InstanceId, pf::Vec2> last;
  std::map<pf::InstanceId, bool> gone;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    game.frames(1);
    std::map<pf::InstanceId, bool> seen;
    for (pf::Object* o : game.engine().world().objects()) {
      if (!isFlyingCoin(*o)) continue;
      const pf::Vec3 s = pf::Camera::main()->worldToScreenPoint(o->position());
      last[o->instanceId()] = {s.x, s.y};
      seen[o->instanceId()] = true;
    }
    for (auto& [id, at] : last)
      if (!seen.count(id)) gone[id] = true;
  }
  ASSERT_FALSE(last.empty()) << "level 1's one piece pays a burst";
  ASSERT_EQ(gone.size(), last.size()) << "every coin went into the counter";
  const pf::Vec2 counter = UIManager::INSTANCE->TargetObj->getComponent<pf::UiRect>()->screenCenter();
  for (auto& [id, at] : last) {
    EXPECT_NEAR(at.x, counter.x, 4) << "coin " << id;
    EXPECT_NEAR(at.y, counter.y, 4) << "coin " << id;
  }
}
