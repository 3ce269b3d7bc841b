// How a wooden piece is cut up for drawing: the grain stays on the wood (never over a hole or
// past the outline), only holes the physics cuts are drawn as holes, and the cut is worked out
// once per piece until its outline or holes change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/board/piece_geometry.h"
#include "platform/geometry/holed_polygon.h"

namespace {

float distanceToSegment(pf::Vec2 p, pf::Vec2 a, pf::Vec2 b) {
  const pf::Vec2 ab = b - a, ap = p - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  const pf::Vec2 d = p - (a + ab * t);
  return std::sqrt(d.x * d.x + d.y * d.y);
}

/// On the wood, allowing for a point that lies on an edge of it.
bool onWood(pf::Vec2 p, const std::vector<pf::Vec3>& points, const std::vector<pf::HoleCircle>& holes) {
  constexpr float kTolerance = 1e-4f;
  const std::vector<pf::Vec2> outline = pf::toVec2(points);
  bool inside = pf::pointInPolygon(p, outline);
  for (std::size_t i = 0; i < outline.size() && !inside; ++i)
    inside = distanceToSegment(p, outline[i], outline[(i + 1) % outline.size()]) < kTolerance;
  if (!inside) return false;
  for (const pf::HoleCircle& h : pf::usableHoles(outline, holes)) {
    const pf::Vec2 d = p - pf::Vec2{h.center.x, h.center.y};
    if (std::sqrt(d.x * d.x + d.y * d.y) < h.radius - kTolerance) return false;
  }
  return true;
}

struct ShapeCase {
  const char* name;
  std::vector<pf::Vec3> points;
  std::vector<pf::HoleCircle> holes;
  std::size_t cutHoles;
};

class PieceShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PieceShapes, KeepTheGrainOnTheWood) {
  const ShapeCase& c = GetParam();
  const boltfall::art::PieceGeometry g = boltfall::art::buildPieceGeometry(c.points, c.holes);
  ASSERT_FALSE(g.parts.empty());
  EXPECT_EQ(g.usableHoles.size(), c.cutHoles);
  EXPECT_EQ(g.holes.size(), c.cutHoles);
  ASSERT_FALSE(g.grain.empty());
  for (const boltfall::art::GrainStroke& s : g.grain)
    for (float t : {0.0f, 0.5f, 1.0f}) {
      const pf::Vec2 p = s.a + (s.b - s.a) * t;
      EXPECT_TRUE(onWood(p, c.points, c.holes)) << p.x << ", " << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Render, PieceShapes,
    ::testing::Values(ShapeCase{"Plank",
                                {{-1.5f, -0.22f, 0}, {1.5f, -0.22f, 0}, {1.5f, 0.22f, 0}, {-1.5f, 0.22f, 0}},
                                {{{-1.2f, 0, 0}, 0.15f}, {{1.2f, 0, 0}, 0.15f}},
                                2},
                      ShapeCase{"LShapeClockwise",
                                {{0, 0, 0}, {0, 2, 0}, {0.6f, 2, 0}, {0.6f, 0.6f, 0}, {2, 0.6f, 0}, {2, 0, 0}},
                                {{{0.3f, 1.6f, 0}, 0.2f}},
                                1},
                      // A hole poking out of the wood is not cut: the wood stays whole there.
                      ShapeCase{"HoleOverTheEdge",
                                {{-1, -0.3f, 0}, {1, -0.3f, 0}, {1, 0.3f, 0}, {-1, 0.3f, 0}},
                                {{{0.9f, 0, 0}, 0.25f}},
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PieceGeometryCache, CutsAPieceOnceUntilItsShapeChanges) {
  boltfall::art::PieceGeometryCache cache;
  std::vector<pf::Vec3> points = {{-1, -0.3f, 0}, {1, -0.3f, 0}, {1, 0.3f, 0}, {-1, 0.3f, 0}};
  std::vector<pf::HoleCircle> holes = {{{0.5f, 0, 0}, 0.2f}};
  const std::uint64_t first = cache.get(7, points, holes).version;
  for (int i = 0; i < 5; ++i) {
    cache.get(7, points, holes);
    cache.sweep();
  }
  EXPECT_EQ(cache.builds(), 1);
  holes[0].radius = 0.1f;
  EXPECT_NE(cache.get(7, points, holes).version, first);
  EXPECT_EQ(cache.builds(), 2);
  cache.get(8, points, holes);  // another piece of the same shape has its own entry
  EXPECT_EQ(cache.builds(), 3);
  // Pieces gone for a while are forgotten.
  for (int i = 0; i < 200; ++i) cache.sweep();
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
