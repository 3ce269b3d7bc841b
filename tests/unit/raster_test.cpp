// The rasteriser under the drawing: translucent shapes cut into pieces show no seams, rings and
// polygons with holes cover what they should and nothing more, a kept picture laid over the
// frame gives what drawing straight into it gives, and nonsense coordinates draw nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/render/raster.h"
#include "platform/render/shapes.h"

namespace {

// Draws shapes into small pictures in memory and checks single pixels, the set of colours, or the
// difference between two pictures. Most tests collect shapes in a batch and have it rasterised
// into a view of a canvas; the ring, polygon and rectangle fills write into the view directly. The
// canvas owns the pixels and the view only points at them, so results are read back from the
// canvas afterwards. Tests that compare two ways of drawing start both pictures from the same
// background.
struct Canvas {
  int w, h;
  std::vector<std::uint32_t> px;
  explicit Canvas(int width = 64, int height = 64, std::uint32_t fill = 0xff000000u)
      : w(width), h(height), px(static_cast<std::size_t>(width * height), fill) {}
  // The view points into px, so the canvas must outlive it and px must not be resized while it is
  // in use. The rows lie without gaps, which makes the stride equal to the width.
  pf::PixelView view() { return {px.data(), w, h, w, 0, 0}; }
  // x and y must lie inside the canvas: nothing checks them, and x = w would read the first pixel
  // of the next row.
  std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

// Half alpha makes overlaps visible: over black, one coat gives a red of about 128 and a second
// coat about 192.
constexpr pf::Rgba8 kHalfRed{255, 0, 0, 128};
constexpr std::uint32_t kBlack = 0xff000000u;

TEST(Raster, TrianglesSharingAnEdgeBlendEachPixelOnce) {
  // A square cut along its diagonal, translucent: every pixel inside gets one coat.
  Canvas c;
  pf::Batch b;
  const int p0 = b.vertex({8.3f, 8.1f}, kHalfRed), p1 = b.vertex({55.7f, 8.1f}, kHalfRed);
  const int p2 = b.vertex({55.7f, 52.9f}, kHalfRed), p3 = b.vertex({8.3f, 52.9f}, kHalfRed);
  b.quad(p0, p1, p2, p3);
  pf::rasterize(c.view(), b);
  std::set<std::uint32_t> inside;
  // The loops stay about a pixel inside the square's sides, so how its border is rounded has no
  // say in the result.
  for (int y = 9; y < 52; ++y)
    for (int x = 9; x < 55; ++x) inside.insert(c.at(x, y));
  EXPECT_EQ(inside.size(), 1u) << "a seam or a gap along the diagonal";
  EXPECT_EQ(c.at(2, 2), kBlack);
}

TEST(Raster, ALineMadeOfSegmentsBlendsOnceAtItsJoins) {
  Canvas c;
  pf::Batch b;
  const pf::Vec2 zigzag[4] = {{4, 10}, {30, 40}, {50, 12}, {60, 50}};
  // Feather 0 leaves no partly covered pixels, which is why the whole canvas may hold only two
  // colours.
  pf::shapes::strokePolyline(b, zigzag, false, 6, kHalfRed, 0);
  pf::rasterize(c.view(), b);
  std::set<std::uint32_t> colours(c.px.begin(), c.px.end());
  EXPECT_EQ(colours.size(), 2u) << "black and one coat of red, nothing doubled at a join";
}

TEST(Raster, ADiscCoversItsInsideAndLeavesTheOutsideAlone) {
  Canvas c;
  pf::fillRingPixels(c.view(), {32, 32}, 20, 0, {0, 255, 0, 255}, 1);
  EXPECT_EQ(c.at(32, 32), 0xff00ff00u);
  // Pixels are measured from their centres: column 50 is about 18.5 from the middle and fully
  // covered, column 54 about 22.5 and outside. Column 51, at about 19.5, falls within the
  // one-pixel fade round radius 20.
  EXPECT_EQ(c.at(32 + 18, 32), 0xff00ff00u);
  EXPECT_EQ(c.at(32 + 22, 32), kBlack);
  EXPECT_EQ(c.at(2, 2), kBlack);
  // The edge is smoothed: a pixel right on the radius is part green.
  const std::uint32_t edge = c.at(32 + 19, 32);
  EXPECT_GT((edge >> 8) & 0xff, 0u);
}

TEST(Raster, ARingLeavesItsMiddleAndASkippedDiscAlone) {
  Canvas c;
  // The skipped disc is centred on the ring's outer radius, 32 - 20 = 12. The probes at 15 and 16
  // pixels from the middle lie well inside the band from 10 to 20 and far from that disc.
  pf::fillRingPixels(c.view(), {32, 32}, 20, 10, {0, 255, 0, 255}, 1, pf::Disc{{32, 12}, 5});
  EXPECT_EQ(c.at(32, 32), kBlack);
  EXPECT_EQ(c.at(32 + 15, 32), 0xff00ff00u);
  EXPECT_EQ(c.at(32, 12), kBlack) << "inside the skipped disc";
  EXPECT_EQ(c.at(32, 32 + 16), 0xff00ff00u);
}

TEST(Raster, EvenOddPolygonsLeaveTheirHolesOpen) {
  Canvas c;
  std::vector<std::vector<pf::Vec2>> rings = {{{4, 4}, {60, 4}, {60, 60}, {4, 60}}, {}};
  for (int i = 0; i < 24; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 24;
    rings[1].push_back({32 + std::cos(a) * 12, 32 + std::sin(a) * 12});
  }
  pf::fillPolygonsPixels(c.view(), rings, {0, 0, 255, 255});
  // The middle lies inside both rings, an even count, so it stays open; (8, 8) lies inside the
  // square alone and is filled. The filled value also shows the pixel layout: alpha in the top
  // byte and blue in the lowest.
  EXPECT_EQ(c.at(32, 32), kBlack);
  EXPECT_EQ(c.at(8, 8), 0xff0000ffu);
  EXPECT_EQ(c.at(62, 62), kBlack);
}

TEST(Raster, AKeptPictureLaidOverTheFrameGivesWhatDrawingStraightInGives) {
  pf::Batch b;
  pf::shapes::fillRoundedRect(b, {10.5f, 12.25f, 30, 20}, 6, {200, 150, 90, 255}, 1.2f);
  pf::shapes::fillCircle(b, {40, 40}, 14, {30, 80, 200, 140}, 3);
  const pf::Vec2 line[3] = {{5, 55}, {30, 30}, {60, 58}};
  pf::shapes::strokePolyline(b, line, false, 3, {250, 250, 250, 200}, 1.2f);
  Canvas straight(64, 64, 0xff336655u), laid(64, 64, 0xff336655u);
  pf::rasterize(straight.view(), b);
  pf::fillRingPixels(straight.view(), {20, 44}, 9, 0, {0, 0, 0, 90}, 6);
  // The same shapes into a clear picture standing at output pixel (3, 5), then laid over.
  std::vector<std::uint32_t> picture(61 * 59, 0u);
  // 61 by 59 is what remains of 64 by 64 to the right of column 3 and below row 5, so the picture
  // reaches the frame's far corner.
  const pf::PixelView kept{picture.data(), 61, 59, 61, 3, 5};
  pf::rasterize(kept, b);
  pf::fillRingPixels(kept, {20, 44}, 9, 0, {0, 0, 0, 90}, 6);
  // The used columns are taken from the finished picture, so both draws have to come first.
  pf::compositePixels(laid.view(), kept, pf::usedColumns(kept));
  int worst = 0;
  // Starts at the picture's corner, because the shapes drawn left of it or above it exist only in
  // the straight canvas.
  for (int y = 5; y < 64; ++y)
    for (int x = 3; x < 64; ++x)
      for (int shift : {0, 8, 16, 24})
        worst = std::max(worst, std::abs(static_cast<int>((straight.at(x, y) >> shift) & 0xff) -
                                         static_cast<int>((laid.at(x, y) >> shift) & 0xff)));
  // Going through the picture rounds to 8 bits more often than drawing straight in, so a channel
  // may be off by a step or two.
  EXPECT_LE(worst, 2);
}

TEST(Raster, AHiddenRectangleIsLeftAloneAndEveryOtherPixelIsAsWithoutIt) {
  // A feathered rounded box and a shaded triangle over noise, with and without a rectangle
  // that something opaque will cover.
  auto draw = [](Canvas& c, pf::shapes::Rect hidden) {
    pf::Batch b;
    pf::shapes::fillRoundedRect(b, {5.3f, 6.1f, 50.2f, 47.7f}, 6, kHalfRed, 3);
    const pf::Rgba8 colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 200}, {0, 0, 255, 90}};
    const pf::Vec2 tri[3] = {{10, 40}, {60, 30}, {30, 62}};
    pf::shapes::fillConvexShaded(b, tri, colours, 1);
    pf::rasterize(c.view(), b, hidden);
  };
  Canvas plain, holed;
  // Both canvases get the same opaque noise, so a pixel left alone can be told from one that was
  // drawn.
  for (std::size_t i = 0; i < plain.px.size(); ++i) plain.px[i] = holed.px[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  const std::vector<std::uint32_t> before = holed.px;
  const pf::shapes::Rect hidden{20.2f, 15.7f, 17.1f, 12.4f};
  draw(plain, {});
  draw(holed, hidden);
  int left = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // A pixel belongs to the rectangle when its centre does, left and top sides included, right
      // and bottom not. That gives columns 20 to 36 and rows 16 to 27, 17 * 12 = 204 pixels.
      const bool inside = x + 0.5f >= hidden.x && x + 0.5f < hidden.x + hidden.w && y + 0.5f >= hidden.y &&
                          y + 0.5f < hidden.y + hidden.h;
      const std::size_t i = static_cast<std::size_t>(y * 64 + x);
      if (inside) {
        // Pixels under the rectangle may be drawn or left, so they are only counted; more than 100
        // of the 204 must be untouched.
        left += holed.px[i] == before[i];
      } else {
        EXPECT_EQ(holed.px[i], plain.px[i]) << x << ", " << y;
      }
    }
  EXPECT_GT(left, 100) << "the box's one colour is left out under the rectangle";
}

TEST(Raster, ShapesReachingPastTheRightEdgeDrawOnlyTheirPartInside) {
  // The same shapes into a picture 64 wide and into the left 37 columns of the same rows: the
  // columns inside match, and the columns past the narrow picture's edge stay as they were.
  pf::Batch b;
  const pf::Rgba8 corners[3] = {{250, 20, 20, 255}, {20, 250, 20, 90}, {20, 20, 250, 200}};
  b.triangle(b.vertex({2.2f, 3.1f}, corners[0]), b.vertex({61.5f, 9.7f}, corners[1]), b.vertex({20.4f, 60.2f}, corners[2]));
  pf::shapes::fillCircle(b, {35.6f, 30.3f}, 9.4f, {255, 255, 255, 160}, 1.5f);
  const pf::Vec2 line[3] = {{3, 50}, {36.2f, 41.7f}, {62, 58}};
  pf::shapes::strokePolyline(b, line, false, 4.5f, {240, 200, 40, 255}, 1.2f);
  pf::shapes::fillCircle(b, {52, 20}, 6, {0, 0, 0, 255}, 1);  // wholly past the narrow edge
  Canvas wide(64, 64, 0xff204060u), narrow(64, 64, 0xff204060u);
  pf::rasterize(wide.view(), b);
  // Only the width shrinks; the stride stays 64. A span running past column 36 would therefore
  // land in columns 37 to 63 of the same row, where the loop below looks.
  pf::rasterize({narrow.px.data(), 37, 64, 64, 0, 0}, b);
  int worst = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 37; ++x)
      for (int shift : {0, 8, 16, 24})
        worst = std::max(worst, std::abs(static_cast<int>((wide.at(x, y) >> shift) & 0xff) -
                                         static_cast<int>((narrow.at(x, y) >> shift) & 0xff)));
    for (int x = 37; x < 64; ++x) ASSERT_EQ(narrow.at(x, y), 0xff204060u) << "drawn past the edge at " << x << ", " << y;
  }
  EXPECT_LE(worst, 2);
  // Proves that the shapes do reach past column 37, so the narrow view had something to cut off.
  EXPECT_NE(wide.at(45, 30), 0xff204060u);
}

struct NonsenseCase {
  const char* name;
  float value;
};

class NonsenseCoordinates : public ::testing::TestWithParam<NonsenseCase> {};

TEST_P(NonsenseCoordinates, DrawNothing) {
  const float v = GetParam().value;
  Canvas c;
  pf::Batch b;
  // Two corners are sound and two hold the bad value; the whole quad has to go, not just the bad
  // part.
  b.quad(b.vertex({v, 3}, kHalfRed), b.vertex({40, v}, kHalfRed), b.vertex({40, 40}, kHalfRed),
         b.vertex({3, 40}, kHalfRed));
  const pf::Vec2 line[2] = {{v, v}, {20, 20}};
  pf::shapes::strokePolyline(b, line, false, 4, kHalfRed);
  pf::rasterize(c.view(), b);
  pf::fillRingPixels(c.view(), {v, 20}, 10, 0, kHalfRed, 1);
  // Here the radius is the bad value: an infinite or huge disc would cover the canvas if it were
  // drawn.
  pf::fillRingPixels(c.view(), {20, 20}, v, 0, kHalfRed, 1);
  pf::fillPolygonsPixels(c.view(), std::vector<std::vector<pf::Vec2>>{{{v, 1}, {50, 1}, {50, 50}}}, kHalfRed);
  pf::fillRectPixels(c.view(), {v, 0, 10, 10}, kHalfRed);
  // ASSERT stops at the first wrong pixel instead of reporting up to 4096 of them.
  for (std::uint32_t p : c.px) ASSERT_EQ(p, kBlack);
}

// 3e9 is finite, so a test for finite numbers lets it through, yet it is above 2147483647 and does
// not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Raster, NonsenseCoordinates,
                         ::testing::Values(NonsenseCase{"NotANumber", std::numeric_limits<float>::quiet_NaN()},
                                           NonsenseCase{"Infinite", std::numeric_limits<float>::infinity()},
                                           NonsenseCase{"FarOff", 3e9f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
