// Interface layout: a rectangle placed in its parent's rectangle by anchors, stretched with it,
// scaled with its object and its parents, and canvas groups fading everything below them.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_rect.h"
#include "support/test_engine.h"

using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

struct LayoutCase {
  const char* name;
  bool nested;                         // under a parent at (540, 1500), 1000 x 300
  pf::Vec3 anchorMin, anchorMax;       // of the child
  pf::Vec3 anchoredPosition, size;     // of the child
  pf::Vec3 parentScale, childScale;
  pf::Vec2 centre, drawnSize;          // expected, canvas units
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesTheRectangleInItsParent) {
  const LayoutCase& c = GetParam();
  TestEngine game{TestEngineOptions{}};
  pf::World& world = game.engine().world();
  pf::Object* parent = nullptr;
  if (c.nested) {
    parent = &world.createObject("Bar");
    auto* p = parent->addComponent<pf::UiRect>();
    p->anchoredPosition = {540, 1500, 0};
    p->size = {1000, 300, 0};
    parent->setLocalScale(c.parentScale);
    // An object without a rectangle in between does not count as a parent.
    parent = &world.createObject("Group", parent);
  }
  pf::Object& o = world.createObject("Icon", parent);
  o.setLocalScale(c.childScale);
  auto* r = o.addComponent<pf::UiRect>();
  r->anchorMin = c.anchorMin;
  r->anchorMax = c.anchorMax;
  r->anchoredPosition = c.anchoredPosition;
  r->size = c.size;
  const pf::CanvasRect got = r->canvasRect();
  EXPECT_NEAR(got.center.x, c.centre.x, 1e-3);
  EXPECT_NEAR(got.center.y, c.centre.y, 1e-3);
  EXPECT_NEAR(got.size.x, c.drawnSize.x, 1e-3);
  EXPECT_NEAR(got.size.y, c.drawnSize.y, 1e-3);
  // Taps follow the drawing: the centre is inside, a point past the drawn edge is not.
  const pf::Vec2 centre = r->screenCenter();
  EXPECT_TRUE(r->containsScreenPoint(centre));
  EXPECT_FALSE(r->containsScreenPoint(centre + pf::Vec2{(c.drawnSize.x / 2 + 2) * 2 / 3, 0}));
}

constexpr pf::Vec3 kOne{1, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Ui, Layout,
    ::testing::Values(
        // On the canvas with the default anchors the position is the centre from the top-left.
        LayoutCase{"TopLevel", false, {}, {}, {110, 120, 0}, {96, 96, 0}, kOne, kOne, {110, 120}, {96, 96}},
        // Under a parent the default anchors measure from the parent's top-left corner (40, 1350).
        LayoutCase{"InParentTopLeft", true, {}, {}, {60, 50, 0}, {80, 80, 0}, kOne, kOne, {100, 1400}, {80, 80}},
        LayoutCase{"AnchoredAtParentsCentre", true, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {10, -20, 0}, {80, 80, 0}, kOne,
                   kOne, {550, 1480}, {80, 80}},
        LayoutCase{"AnchoredAtParentsBottomRight", true, {1, 1, 0}, {1, 1, 0}, {-50, -50, 0}, {100, 100, 0}, kOne, kOne,
                   {990, 1600}, {100, 100}},
        // Stretched over the whole parent and shrunk by 40 each way.
        LayoutCase{"StretchedInset", true, {0, 0, 0}, {1, 1, 0}, {0, 0, 0}, {-40, -40, 0}, kOne, kOne, {540, 1500},
                   {960, 260}},
        // Stretched over the left half.
        LayoutCase{"LeftHalf", true, {0, 0, 0}, {0.5f, 1, 0}, {0, 0, 0}, {0, 0, 0}, kOne, kOne, {290, 1500}, {500, 300}},
        // A parent scaled twice as large carries its child out and makes it larger.
        LayoutCase{"ScaledParent", true, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {100, 0, 0}, {80, 80, 0}, {2, 2, 2}, kOne,
                   {740, 1500}, {160, 160}},
        // An element's own scale grows it about its centre (the coin counter's pulse).
        LayoutCase{"OwnScale", false, {}, {}, {110, 120, 0}, {96, 96, 0}, kOne, {2, 2, 2}, {110, 120}, {192, 192}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasGroups, MultiplyTheirAlphasDownTheHierarchy) {
  TestEngine game{TestEngineOptions{}};
  pf::World& world = game.engine().world();
  pf::Object& outer = world.createObject("Screen");
  auto* a = outer.addComponent<pf::CanvasGroup>();
  a->alpha = 0.5f;
  pf::Object& inner = world.createObject("Panel", &outer);
  auto* b = inner.addComponent<pf::CanvasGroup>();
  b->alpha = 0.5f;
  pf::Object& label = world.createObject("Label", &inner);
  EXPECT_FLOAT_EQ(pf::canvasAlphaOf(label), 0.25f);
  EXPECT_FLOAT_EQ(pf::canvasAlphaOf(outer), 0.5f);
  b->setEnabled(false);  // a switched-off group fades nothing
  EXPECT_FLOAT_EQ(pf::canvasAlphaOf(label), 0.5f);
  a->alpha = 3;  // out of range: clamped
  EXPECT_FLOAT_EQ(pf::canvasAlphaOf(label), 1.0f);
  EXPECT_FLOAT_EQ(pf::canvasAlphaOf(world.createObject("Loose")), 1.0f);
}

}  // namespace
