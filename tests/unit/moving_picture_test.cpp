// Pictures of things that move with the camera: a picture laid at another size looks like the
// thing drawn at that size; a moving thing is drawn once and laid while it only moves and grows
// within its band, and drawn again past it, when its look changes, or when its parts move
// against each other; and once it stands still it is drawn exactly as if it had never flown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/kept_drawing.h"
#include "platform/render/raster.h"
#include "platform/render/raster_surface.h"
#include "platform/render/shapes.h"

namespace {

constexpr pf::Rgba8 kGreen{40, 160, 60, 255}, kInk{20, 30, 20, 255}, kGlow{255, 230, 120, 140};
constexpr std::uint32_t kSky = 0xff5fb6ecu;

// A cartoon thing in output pixels around `centre`, `size` pixels across: a filled disc with an
// outline, a translucent glow and a thin line.
void drawThing(pf::Batch& b, pf::Vec2 centre, float size) {
  pf::shapes::fillCircle(b, centre, size * 0.4f, kGreen, 1.2f);
  pf::shapes::strokeCircle(b, centre, size * 0.4f, std::max(1.2f, size * 0.03f), kInk, 1.2f);
  pf::shapes::fillCircle(b, centre + pf::Vec2{size * 0.1f, -size * 0.12f}, size * 0.15f, kGlow, size * 0.05f);
  pf::shapes::strokeLine(b, centre - pf::Vec2{size * 0.3f, -size * 0.3f}, centre + pf::Vec2{size * 0.3f, size * 0.3f},
                         std::max(1.0f, size * 0.02f), kInk, 1);
}

struct Canvas {
  int w, h;
  std::vector<std::uint32_t> px;
  Canvas(int width, int height, std::uint32_t fill) : w(width), h(height), px(static_cast<std::size_t>(width * height) + 8, fill) {}
  pf::PixelView view() { return {px.data(), w, h, w, 0, 0}; }
};

int channelDiff(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int s = 0; s < 32; s += 8) worst = std::max(worst, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
  return worst;
}

struct ScaledCase {
  float shows;  // output pixels per picture pixel
  pf::Vec2 offset;
};
struct ScaledPicture : ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledPicture, LooksLikeTheThingDrawnAtThatSize) {
  const ScaledCase c = GetParam();
  const pf::Vec2 centre{61.3f, 58.7f};
  const float size = 90;
  // Straight into the frame.
  Canvas direct(128, 128, kSky);
  pf::Batch b;
  drawThing(b, centre, size);
  pf::rasterize(direct.view(), b);
  // Into a larger clear picture, then laid over the frame at the frame's size.
  const float k = 1 / c.shows;
  Canvas picture(static_cast<int>(std::ceil(128 * k)) + 2, static_cast<int>(std::ceil(128 * k)) + 2, 0);
  b.clear();
  drawThing(b, centre, size);
  b.scale(k, c.offset * -k);
  pf::rasterize(picture.view(), b);
  Canvas laid(128, 128, kSky);
  pf::compositeScaledPixels(laid.view(), picture.view(), pf::usedColumns(picture.view()), c.shows, c.offset);
  std::vector<int> diffs;
  long total = 0;
  for (int i = 0; i < 128 * 128; ++i) {
    diffs.push_back(channelDiff(direct.px[static_cast<std::size_t>(i)], laid.px[static_cast<std::size_t>(i)]));
    total += diffs.back();
  }
  std::sort(diffs.begin(), diffs.end());
  // Edges resampled differ a little (a thin line's pixels may come out a shade lighter or
  // darker); nothing is missing, moved or soft: most pixels are the same, and all but a few
  // along the thinnest lines nearly so.
  const double mean = static_cast<double>(total) / (128 * 128);
  const int p99 = diffs[diffs.size() * 99 / 100];
  const int p90 = diffs[diffs.size() * 90 / 100];
  EXPECT_LT(mean, 1.0);
  EXPECT_EQ(p90, 0);
  EXPECT_LE(p99, 24) << "the worst: " << diffs.back();
  // Well inside the disc and far outside it the pixels are the same.
  auto at = [](Canvas& cv, int x, int y) { return cv.px[static_cast<std::size_t>(y * cv.w + x)]; };
  EXPECT_EQ(at(laid, 45, 70), at(direct, 45, 70));
  EXPECT_EQ(at(laid, 3, 3), kSky);
  EXPECT_EQ(at(laid, 124, 124), kSky);
}

INSTANTIATE_TEST_SUITE_P(Raster, ScaledPicture,
                         ::testing::Values(ScaledCase{0.85f, {-0.4f, -0.3f}}, ScaledCase{0.8f, {-2.25f, -1.5f}},
                                           ScaledCase{0.72f, {-1.4f, -0.6f}}, ScaledCase{0.56f, {-3.7f, -2.1f}}));

TEST(Raster, AScaledPictureLaysItsLongStretchesOfOneValueAsItsShortOnes) {
  // A picture with wide clear and opaque stretches, translucent and outlined shapes, and rows
  // that change in their very last pixel; laid at many sizes, places and opacities over noise.
  Canvas picture(151, 97, 0);
  pf::Batch b;
  drawThing(b, {60.2f, 47.5f}, 80);
  pf::shapes::fillRoundedRect(b, {95.3f, 10.6f, 54.1f, 70.2f}, 6, {200, 90, 30, 255}, 1.2f);
  pf::rasterize(picture.view(), b);
  for (int y = 0; y < 97; y += 7) picture.px[static_cast<std::size_t>(y * 151 + 150)] = 0xff102030u;
  const std::vector<std::pair<int, int>> rows = pf::usedColumns(picture.view());
  struct Lay {
    float shows, opacity;
    pf::Vec2 offset;
  };
  for (const Lay l : {Lay{0.85f, 1, {-0.4f, -0.3f}}, Lay{0.55f, 1, {3.3f, 7.9f}}, Lay{0.7f, 0.6f, {1.2f, -2.5f}},
                      Lay{0.62f, 1, {-20.6f, -5.1f}}, Lay{0.51f, 1, {10.5f, 11.5f}}, Lay{1.0f, 1, {0, 0}},
                      Lay{0.9f, 1, {-40.25f, 2.75f}}}) {
    SCOPED_TRACE(l.shows);
    Canvas byFours(120, 90, 0), quick(120, 90, 0);
    for (std::size_t i = 0; i < quick.px.size(); ++i)
      quick.px[i] = byFours.px[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u);
    const std::vector<std::uint32_t> before = quick.px;
    pf::compositeScaledPixels(quick.view(), picture.view(), rows, l.shows, l.offset, l.opacity);
    pf::compositeScaledPixelsByFours(byFours.view(), picture.view(), rows, l.shows, l.offset, l.opacity);
    EXPECT_EQ(quick.px, byFours.px);
    EXPECT_NE(quick.px, before);
  }
}

TEST(Raster, AScaledPictureFadesAsAWhole) {
  Canvas picture(20, 20, 0);
  pf::fillRectPixels(picture.view(), {2, 2, 16, 16}, {200, 100, 50, 255});
  Canvas frame(20, 20, 0xff000000u);
  pf::compositeScaledPixels(frame.view(), picture.view(), {}, 1.0f, {0, 0}, 0.5f);
  const std::uint32_t mid = frame.px[10 * 20 + 10];
  EXPECT_NEAR(static_cast<int>((mid >> 16) & 255), 100, 2);
  EXPECT_NEAR(static_cast<int>((mid >> 8) & 255), 50, 2);
  EXPECT_EQ(mid >> 24, 255u);
}

// A surface over pixels of its own, as the off-screen renderer's.
class TestSurface final : public pf::RasterSurface {
 public:
  TestSurface(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), kSky) {}
  void text(const pf::TextDraw&) override {}
  bool savePng(const std::filesystem::path&) override { return false; }
  void present() override {}
  void fill(std::uint32_t v) { std::fill(px_.begin(), px_.end(), v); }

 protected:
  pf::PixelView pixels() const override { return {const_cast<std::uint32_t*>(px_.data()), w_, h_, w_, 0, 0}; }

 private:
  int w_, h_;
  std::vector<std::uint32_t> px_;
};

// One frame of a thing at `centre`, `size` pixels across, kept by `keeper` under id 1.
struct Flight {
  TestSurface surface{200, 200};
  pf::StillKeeper keeper;
  std::uint64_t look = 5;

  void frame(pf::Vec2 centre, float size, pf::Vec2 nudge = {}) {
    surface.beginFrame();
    surface.fill(kSky);
    const pf::Vec2 box[4] = {centre - pf::Vec2{size, size} * 0.5f, centre + pf::Vec2{size, -size} * 0.5f,
                             centre + pf::Vec2{size, size} * 0.5f + nudge, centre + pf::Vec2{-size, size} * 0.5f};
    const pf::MovingLook moving{look, box, 1};
    {
      const pf::KeptDrawing kept(surface, keeper, 1, pf::DrawKey().add(centre).add(size).add(nudge).add(look).value(),
                                 pf::boundsOf({box}, 3), moving);
      if (!kept.skip()) {
        drawThing(surface.batch(), centre, size);
        surface.flush();
      }
    }
    keeper.endFrame();
    surface.flush();
    surface.endFrame();
  }
};

TEST(MovingPicture, IsDrawnOnceAndLaidWhileItOnlyMovesAndGrowsWithinItsBand) {
  Flight f;
  float size = 60;
  f.frame({100, 100}, size);  // first seen: straight into the frame
  f.frame({101, 100}, size);  // one step: straight in as well
  EXPECT_EQ(f.surface.movingDrawn(), 0) << "a thing that moved once is drawn as ever";
  f.frame({102, 100}, size);
  EXPECT_EQ(f.surface.movingDrawn(), 1) << "moving two frames running: into a picture";
  // Growing 2 % a frame: laid until it shows larger than its picture was drawn.
  int frames = 0;
  while (f.surface.movingDrawn() == 1 && frames < 100) {
    size *= 1.02f;
    f.frame({102 - static_cast<float>(frames) * 0.3f, 100}, size);
    ++frames;
  }
  const float band = std::log(pf::RasterSurface::kMovingOversize * pf::RasterSurface::kMovingLargest) / std::log(1.02f);
  EXPECT_NEAR(frames, band, 1.5) << "drawn again once it grew past the band";
  // Shrinking: laid down to the smallest size its picture may show at.
  const int drawn = f.surface.movingDrawn();
  frames = 0;
  while (f.surface.movingDrawn() == drawn && frames < 100) {
    size /= 1.02f;
    f.frame({90, 100}, size);
    ++frames;
  }
  const float shrink = std::log(pf::RasterSurface::kMovingOversize * pf::RasterSurface::kMovingSmallest) / std::log(1 / 1.02f);
  EXPECT_NEAR(frames, shrink, 1.5);
  // Another look: drawn again at once.
  const int before = f.surface.movingDrawn();
  f.look = 6;
  f.frame({91, 100}, size);
  EXPECT_EQ(f.surface.movingDrawn(), before + 1);
}

TEST(MovingPicture, AThingWhosePartsMoveAgainstEachOtherIsDrawnStraightIn) {
  Flight f;
  for (int i = 0; i < 6; ++i) f.frame({100.0f + static_cast<float>(i), 100}, 60);
  ASSERT_EQ(f.surface.movingDrawn(), 1) << "drawn once, laid in the frames after";
  // One corner strays from where the others put it: not a picture moved and grown.
  f.frame({106, 100}, 60, {4, 0});
  EXPECT_EQ(f.surface.movingDrawn(), 2);
  // Its new picture is of no use the frame after either: straight into the frame for a while.
  for (int i = 0; i < 5; ++i) f.frame({107.0f + static_cast<float>(i), 100}, 60, {5.0f + static_cast<float>(i), 0});
  EXPECT_EQ(f.surface.movingDrawn(), 2);
}

TEST(MovingPicture, AThingThatStopsIsDrawnExactlyAsOneThatNeverMoved) {
  Flight flown;
  float size = 50;
  for (int i = 0; i < 30; ++i) {
    size *= 1.015f;
    flown.frame({60.0f + static_cast<float>(i) * 1.7f, 80.0f + static_cast<float>(i) * 0.4f}, size);
  }
  ASSERT_GE(flown.surface.movingDrawn(), 1);
  const pf::Vec2 end{60.0f + 29 * 1.7f, 80.0f + 29 * 0.4f};
  flown.frame(end, size);  // arrived
  flown.frame(end, size);  // standing still
  Flight still;
  still.frame(end, size);
  still.frame(end, size);
  EXPECT_EQ(flown.surface.readPixels(), still.surface.readPixels());
  EXPECT_EQ(still.surface.movingDrawn(), 0);
}

TEST(StillKeeper, TellsFreshStillMovedAndMovingApart) {
  using Motion = pf::StillKeeper::Motion;
  pf::StillKeeper k;
  const std::uint64_t keys[] = {1, 1, 2, 3, 3, 4, 5, 6};
  const Motion expected[] = {Motion::Fresh, Motion::Still, Motion::Moved, Motion::Moving,
                             Motion::Still, Motion::Moved, Motion::Moving, Motion::Moving};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(k.motion(9, keys[i]), expected[i]) << "frame " << i;
    k.endFrame();
  }
  k.endFrame();  // a frame without it: fresh again
  EXPECT_EQ(k.motion(9, 7), Motion::Fresh);
}

}  // namespace
