// A press on an object's collider and a drag while it is held reach that object.
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics3d/sphere_collider.h"
#include "platform/scene/world.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {
struct Grabbable : pf::Component {
  int downs = 0, drags = 0;
  void onPointerDown() override { ++downs; }
  void onPointerDrag() override { ++drags; }
};
}  // namespace

TEST(Pointer, PressAndDragOnAColliderReachItsObjectOnly) {
  TestGame game(TestGameOptions{.scene = -1});
  auto& world = game.engine().world();
  auto& cam = world.createObject("Cam");
  cam.setTag("MainCamera");
  cam.addComponent<pf::Camera>();
  cam.setPosition({0, 0, -10});
  auto& ball = world.createObject("Ball");
  ball.addComponent<pf::SphereCollider>();
  auto* grab = ball.addComponent<Grabbable>();
  auto& input = game.engine().input();
  game.frames(1);

  input.pressAt({100, 100});  // far from the ball
  game.frames(1);
  input.moveTo({120, 100});
  game.frames(1);
  input.release();
  game.frames(1);
  EXPECT_EQ(grab->downs, 0);
  EXPECT_EQ(grab->drags, 0);

  input.pressAt({360, 640});  // the screen's centre, where the ball is
  game.frames(1);
  EXPECT_EQ(grab->downs, 1);
  game.frames(1);
  EXPECT_EQ(grab->drags, 0) << "held still: no drag";
  input.moveTo({365, 650});
  game.frames(1);
  input.moveTo({370, 660});
  game.frames(1);
  EXPECT_EQ(grab->drags, 2);
  input.release();
  game.frames(1);
  input.moveTo({360, 640});
  game.frames(1);
  EXPECT_EQ(grab->drags, 2) << "not after the release";
}
