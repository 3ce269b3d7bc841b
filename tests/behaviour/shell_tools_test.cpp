// The interface helpers of the shell: fitting a panel into the device's safe area, numbering a
// row of level buttons, and the switch-on/off log.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/world.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"
#include "shell/OnOffTest.h"
#include "shell/RenameChildren.h"
#include "shell/SafeAreaController.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

using SafeRect = SafeAreaController::SafeRect;

/// A stretched panel with a SafeAreaController, made as a scene would make it.
SafeAreaController& makePanel(pf::World& world) {
  // Set the engine's safe area before calling this: the test below reads the fitted anchors as
  // soon as it returns, without running a frame.
  world.beginBatch();
  pf::Object& o = world.createObject("SafePanel");
  auto* rect = o.addComponent<pf::UiRect>();
  rect->anchorMax = {1, 1, 0};
  rect->size = {-20, -30, 0};  // offsets the controller must leave alone
  auto* c = o.addComponent<SafeAreaController>();
  world.endBatch();
  return *c;
}

}  // namespace

// The safe rectangle is x, y, width, height with y counted up from the bottom edge, while anchors
// count y down, so the vertical ends swap: min.y is 1 - (y + height) / h and max.y is 1 - y / h.
// For the bottom bar that gives 1 - 1080 / 1080 = 0 and 1 - 80 / 1080, about 0.926. A screen of no
// size has nothing to divide by and must give the full 0..1 range.
TEST(SafeArea, AnchorsCoverTheSafeRectangleInTheCanvasConvention) {
  struct Case {
    const char* what;
    SafeRect safe;
    int w, h;
    pf::Vec2 min, max;  // 0..1 from the top-left, y down
  } cases[] = {
      {"no cut-outs", {0, 0, 720, 1280}, 720, 1280, {0, 0}, {1, 1}},
      {"a bar along the bottom edge", {0, 80, 2000, 1000}, 2000, 1080, {0, 0}, {1, 1 - 80.0f / 1080}},
      {"a notch at the top", {0, 0, 720, 1200}, 720, 1280, {0, 80.0f / 1280}, {1, 1}},
      {"rounded sides", {40, 0, 640, 1280}, 720, 1280, {40.0f / 720, 0}, {680.0f / 720, 1}},
      {"a screen of no size", {0, 0, 0, 0}, 0, 0, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    const SafeAreaController::Anchors a = SafeAreaController::anchorsFor(c.safe, c.w, c.h);
    EXPECT_FLOAT_EQ(a.min.x, c.min.x) << c.what;
    EXPECT_FLOAT_EQ(a.min.y, c.min.y) << c.what;
    EXPECT_FLOAT_EQ(a.max.x, c.max.x) << c.what;
    EXPECT_FLOAT_EQ(a.max.y, c.max.y) << c.what;
  }
}

TEST(SafeArea, PanelIsFittedOnceWhenItWakesAndKeepsItsOffsets) {
  TestGame game(TestGameOptions{.scene = -1});
  auto& engine = game.engine();  // 720 x 1280
  // The notch is what remains above the rectangle: 1280 - (64 + 1136) = 80. With y down the
  // anchors become 0.0625 and 0.95.
  engine.setSafeArea(pf::Engine::ScreenRect{0, 64, 720, 1136});  // a notch of 80 px, a bar of 64 px
  SafeAreaController& c = makePanel(engine.world());
  pf::UiRect& rect = *c.Panel.get();
  EXPECT_EQ(&rect, c.gameObject().getComponent<pf::UiRect>());
  EXPECT_EQ(c.LastSafeArea, (SafeRect{0, 64, 720, 1136}));
  EXPECT_FLOAT_EQ(rect.anchorMin.y, 80.0f / 1280);
  EXPECT_FLOAT_EQ(rect.anchorMax.y, 1 - 64.0f / 1280);
  EXPECT_FLOAT_EQ(rect.size.x, -20);
  EXPECT_FLOAT_EQ(rect.size.y, -30);
  // A later change of the device's safe area (a rotation) is not followed.
  engine.setSafeArea(std::nullopt);
  game.frames(3);
  EXPECT_FLOAT_EQ(rect.anchorMin.y, 80.0f / 1280);
  // GetSafeArea reads the device's present area, now the whole screen, while the anchors keep the
  // values from waking.
  EXPECT_EQ(c.GetSafeArea(), (SafeRect{0, 0, 720, 1280}));
}

TEST(SafeArea, TheMenuAndSplashPanelsFillADeviceWithoutCutOuts) {
  for (int scene : {0, 1}) {
    TestGame game(TestGameOptions{.scene = scene});
    ASSERT_TRUE(game.started());
    auto panels = game.engine().world().findObjectsOfType<SafeAreaController>();
    // With no panel the loop below would check nothing and the test would pass.
    ASSERT_FALSE(panels.empty()) << scene;
    for (SafeAreaController* p : panels) {
      const pf::CanvasRect r = p->Panel->canvasRect();
      // Canvas units, not screen pixels: 540 is the middle of a canvas 1080 wide and 1920 is its
      // full height.
      EXPECT_FLOAT_EQ(r.center.x, 540) << scene;
      EXPECT_FLOAT_EQ(r.size.y, 1920) << scene;
    }
  }
}

TEST(RenameChildren, NumbersTheButtonsAndTheirOwnLabelsOnly) {
  TestGame game(TestGameOptions{.scene = -1});
  pf::World& world = game.engine().world();
  pf::Object& row = world.createObject("Row");
  auto* tool = row.addComponent<RenameChildren>();
  // B alone gets labels below, so A and C show that a button without one is still renamed.
  for (const char* name : {"A", "B", "C"}) world.createObject(name, &row);
  pf::Object& second = *row.child(1);
  auto* own = world.createObject("Label", &second).addComponent<pf::TextLabel>();
  pf::Object& frame = world.createObject("Frame", &second);
  auto* deeper = world.createObject("Deep", &frame).addComponent<pf::TextLabel>();
  deeper->setText("x");

  tool->RenameAllChildren();
  EXPECT_EQ(row.child(0)->name(), "lvl1");
  EXPECT_EQ(row.child(1)->name(), "lvl2");
  EXPECT_EQ(row.child(2)->name(), "lvl3");
  // Numbers count from 1, so child index 1 shows "2". The label under Frame is not a direct child
  // of the button and keeps its "x".
  EXPECT_EQ(own->text(), "2");
  EXPECT_EQ(deeper->text(), "x");
}

TEST(OnOffTest, LogsEverySwitchOnAndOff) {
  TestGame game(TestGameOptions{.scene = -1});
  // The log is compared as a whole list, so lines from start-up must be gone first. Adding the
  // component to an active object already logs the first entry.
  game.clearTrace();
  pf::Object& o = game.engine().world().createObject("Probe");
  o.addComponent<OnOffTest>();
  o.setActive(false);
  o.setActive(true);
  EXPECT_EQ(game.logTexts("info"), (std::vector<std::string>{"ENABLEDDDDD", "Disableeeeeed", "ENABLEDDDDD"}));
}
