// Cutting a piece's outline into convex parts around its holes: the parts must be convex, small
// enough for the physics, and cover exactly the wood.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/geometry/holed_polygon.h"

namespace {

using pf::HoleCircle;
using pf::Vec2;

struct Shape {
  std::string name;
  std::vector<Vec2> outline;
  std::vector<HoleCircle> holes;
  float outlineArea;
  int holesCut;  // how many holes may be cut (the others do not fit)
};

const std::vector<Vec2> kPlank{{-1.5f, -0.3f}, {1.5f, -0.3f}, {1.5f, 0.3f}, {-1.5f, 0.3f}};
const std::vector<Vec2> kL{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

std::vector<Vec2> reversed(std::vector<Vec2> v) { return {v.rbegin(), v.rend()}; }

std::vector<Shape> shapes() {
  return {
      {"RectNoHole", kPlank, {}, 1.8f, 0},
      {"RectOneHole", kPlank, {{{0, 0, 0}, 0.2f}}, 1.8f, 1},
      {"RectTwoHoles", kPlank, {{{-1.1f, 0, 0}, 0.2f}, {{1.1f, 0, 0}, 0.2f}}, 1.8f, 2},
      {"RectClockwise", reversed(kPlank), {{{-1.1f, 0, 0}, 0.2f}, {{1.1f, 0, 0}, 0.2f}}, 1.8f, 2},
      {"ConcaveL", kL, {}, 3.0f, 0},
      {"ConcaveLWithHoles", kL, {{{0.5f, 1.5f, 0}, 0.25f}, {{1.5f, 0.5f, 0}, 0.3f}, {{0.5f, 0.5f, 0}, 0.2f}}, 3.0f, 3},
      // Off the edge, overlapping another, or with no radius: not cut, the wood stays whole.
      {"HolesThatDoNotFit", kPlank,
       {{{1.4f, 0, 0}, 0.2f}, {{0, 0, 0}, 0.2f}, {{0.3f, 0, 0}, 0.2f}, {{-1, 0, 0}, 0}}, 1.8f, 1},
      {"RotatedSquare", {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, {{{0, 0, 0}, 0.3f}}, 2.0f, 1},
  };
}

class ConvexParts : public ::testing::TestWithParam<Shape> {};

TEST_P(ConvexParts, AreConvexSmallAndCoverTheWood) {
  const Shape& s = GetParam();
  auto parts = pf::convexPartsOf(s.outline, s.holes);
  ASSERT_FALSE(parts.empty());
  float total = 0;
  for (const auto& part : parts) {
    EXPECT_TRUE(pf::isConvexCcw(part));
    EXPECT_GE(part.size(), 3u);
    EXPECT_LE(part.size(), static_cast<std::size_t>(pf::kMaxPartCorners));
    total += pf::polygonArea(part);
  }
  auto cut = pf::usableHoles(s.outline, s.holes);
  ASSERT_EQ(static_cast<int>(cut.size()), s.holesCut);
  float round = 0, polygonal = 0;
  for (const HoleCircle& h : cut) {
    round += std::numbers::pi_v<float> * h.radius * h.radius;
    polygonal += pf::polygonArea(pf::holeOutline(h));
  }
  EXPECT_NEAR(total, s.outlineArea - polygonal, 1e-4f) << "parts overlap or leave gaps";
  EXPECT_NEAR(total, s.outlineArea - round, 0.02f * round + 1e-4f);

  // Away from the holes' rims, a point is in some part exactly when it is on the wood.
  const float step = 0.037f;
  for (float x = -2.1f; x < 2.1f; x += step)
    for (float y = -1.1f; y < 2.1f; y += step) {
      Vec2 p{x, y};
      bool nearRim = false;
      for (const HoleCircle& h : cut) {
        float d = std::hypot(x - h.center.x, y - h.center.y);
        nearRim = nearRim || (d > h.radius * 0.98f && d < h.radius * 1.05f);
      }
      if (nearRim) continue;
      int inParts = 0;
      for (const auto& part : parts) inParts += pf::pointInPolygon(p, part) ? 1 : 0;
      bool wood = pf::pointInHoledPolygon(p, s.outline, s.holes);
      // A point on a shared edge may count for both parts or neither: skip those.
      if (inParts > 1) continue;
      EXPECT_EQ(inParts == 1, wood) << "at " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ConvexParts, ::testing::ValuesIn(shapes()),
                         [](const auto& info) { return info.param.name; });

TEST(ConvexParts, DegenerateOutlinesGiveNothing) {
  const std::vector<std::vector<Vec2>> outlines{
      {},
      {{0, 0}, {1, 0}},
      {{0, 0}, {1, 0}, {2, 0}},          // a line
      {{0, 0}, {1, 0}, {1, 0}, {0, 0}},  // repeated corners
  };
  for (const auto& o : outlines) EXPECT_TRUE(pf::convexPartsOf(o, {}).empty()) << o.size();
}

TEST(HoleOutline, ContainsTheRoundHoleWithFlatTopAndBottom) {
  HoleCircle h{{0.5f, -0.25f, 0}, 0.2f};
  auto cut = pf::holeOutline(h, 16);
  ASSERT_EQ(cut.size(), 16u);
  float top = -1e9f, bottom = 1e9f;
  for (Vec2 v : cut) {
    top = std::max(top, v.y);
    bottom = std::min(bottom, v.y);
  }
  // The flat edges touch the round hole: a pin rests at the height it would in a round hole.
  EXPECT_NEAR(top - h.center.y, h.radius, 1e-5f);
  EXPECT_NEAR(h.center.y - bottom, h.radius, 1e-5f);
  int onTop = 0;
  for (Vec2 v : cut) onTop += std::fabs(v.y - top) < 1e-5f ? 1 : 0;
  EXPECT_EQ(onTop, 2) << "a pin resting in the hole should lie on an edge";
  // Every point of the circle is inside the cut.
  for (int i = 0; i < 360; ++i) {
    float a = static_cast<float>(i) * std::numbers::pi_v<float> / 180;
    Vec2 p{h.center.x + 0.999f * h.radius * std::cos(a), h.center.y + 0.999f * h.radius * std::sin(a)};
    EXPECT_TRUE(pf::pointInPolygon(p, cut)) << i;
  }
}

}  // namespace
