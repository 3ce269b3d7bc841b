// A press on an object's collider and a drag while it is held reach that object.
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics3d/sphere_collider.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {
struct Grabbable : pf::Component {
  int downs = 0, drags = 0;
  void onPointerDown() override { ++downs; }
  void onPointerDrag() override { ++drags; }
};

/// A camera looking at a ball with a collider in the middle of the screen.
struct BallInView {
  TestGame game{TestGameOptions{.scene = -1}};
  pf::World& world = game.engine().world();
  Grabbable* grab = nullptr;
  BallInView() {
    auto& cam = world.createObject("Cam");
    cam.setTag("MainCamera");
    cam.addComponent<pf::Camera>();
    cam.setPosition({0, 0, -10});
    auto& ball = world.createObject("Ball");
    ball.addComponent<pf::SphereCollider>();
    grab = ball.addComponent<Grabbable>();
  }
};
}  // namespace

TEST(Pointer, PressAndDragOnAColliderReachItsObjectOnly) {
  BallInView view;
  TestGame& game = view.game;
  Grabbable* grab = view.grab;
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

namespace {
struct Clicky : pf::Component {
  int clicks = 0;
  void Press() { ++clicks; }
};
}  // namespace

TEST(Pointer, TheInterfaceTakesATapBeforeTheBoardSeesIt) {
  BallInView view;
  TestGame& game = view.game;
  pf::World& world = view.world;
  Grabbable* grab = view.grab;
  game.engine().registry().add<Clicky>("Clicky").method("Press", &Clicky::Press);
  auto& handler = world.createObject("Handler");
  auto* clicky = handler.addComponent<Clicky>();
  auto& buttonObject = world.createObject("PauseButton");
  auto* rect = buttonObject.addComponent<pf::UiRect>();
  rect->anchoredPosition = {540, 960};  // the canvas centre, over the ball
  rect->size = {300, 200};
  auto* button = buttonObject.addComponent<pf::Button>();
  button->target = &handler;
  button->method = "Press";
  auto& input = game.engine().input();
  game.frames(1);

  input.pressAt({360, 640});
  game.frames(1);
  EXPECT_FALSE(input.pointerPressedThisFrame()) << "the board does not see the press";
  input.release();
  game.frames(1);
  EXPECT_EQ(clicky->clicks, 1);
  EXPECT_EQ(grab->downs, 0);

  button->setInteractable(false);  // a greyed button still covers the board
  input.pressAt({360, 640});
  game.frames(1);
  input.release();
  game.frames(1);
  EXPECT_EQ(clicky->clicks, 1);
  EXPECT_EQ(grab->downs, 0);

  buttonObject.setActive(false);  // a hidden one does not
  input.pressAt({360, 640});
  game.frames(1);
  EXPECT_EQ(grab->downs, 1);
}
