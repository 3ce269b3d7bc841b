// Which interface picture a press belongs to: a picture inside a button presses the button, and a
// picture that is no pointer target (a hint hand over the board, a caption's backing) lets the
// press through to whatever lies below it.
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics3d/sphere_collider.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

struct Grabbed : pf::Component {
  int downs = 0;
  void onPointerDown() override { ++downs; }
};

struct Clicked : pf::Component {
  int clicks = 0;
  void Press() { ++clicks; }
};

struct TargetCase {
  const char* name;
  bool underButton;   // the picture is the child of a button covering the same place
  bool pointerTarget; // the picture's raycastTarget
  int clicks;         // the button's clicks after one tap
  int downs;          // presses the ball behind the interface heard
};

class PointerTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(PointerTarget, ATapOnAPictureGoesWhereItsSwitchSays) {
  const TargetCase& c = GetParam();
  TestGame game(TestGameOptions{.scene = -1});
  pf::World& world = game.engine().world();
  game.engine().registry().add<Clicked>("Clicked").method("Press", &Clicked::Press);
  auto& cam = world.createObject("Cam");
  cam.setTag("MainCamera");
  cam.addComponent<pf::Camera>();
  cam.setPosition({0, 0, -10});
  auto& ball = world.createObject("Ball");  // in the middle of the screen
  ball.addComponent<pf::SphereCollider>();
  auto* grab = ball.addComponent<Grabbed>();
  auto& handler = world.createObject("Handler");
  auto* clicked = handler.addComponent<Clicked>();

  pf::Object* parent = nullptr;
  if (c.underButton) {
    auto& b = world.createObject("ToggleSounds");
    auto* rect = b.addComponent<pf::UiRect>();
    rect->anchoredPosition = {540, 960};
    rect->size = {300, 300};
    auto* button = b.addComponent<pf::Button>();
    button->target = &handler;
    button->method = "Press";
    parent = &b;
  }
  auto& picture = world.createObject("SoundBtnImg");
  if (parent) picture.setParent(parent, false);
  auto* rect = picture.addComponent<pf::UiRect>();
  rect->anchoredPosition = parent ? pf::Vec3{150, 150, 0} : pf::Vec3{540, 960, 0};
  rect->size = {200, 200};
  picture.addComponent<pf::UiImage>()->raycastTarget = c.pointerTarget;
  game.frames(1);

  auto& input = game.engine().input();
  input.pressAt({360, 640});
  game.frames(1);
  input.release();
  game.frames(1);
  EXPECT_EQ(clicked->clicks, c.clicks);
  EXPECT_EQ(grab->downs, c.downs);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, PointerTarget,
    testing::Values(TargetCase{"IconOfAButtonThatCatchesThePointer", true, true, 1, 0},
                    TargetCase{"IconOfAButtonThatLetsItThrough", true, false, 1, 0},
                    TargetCase{"PictureOverTheBoard", false, true, 0, 0},
                    TargetCase{"DecorationOverTheBoard", false, false, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
