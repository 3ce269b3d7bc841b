// The rasteriser places the rows of a triangle or an edge quad four at a time and takes short
// cuts through the faded pixels of an edge; each case below is drawn that way and the long way
// (every row on its own, every faded pixel alike) over the same noisy picture, and every pixel
// must come out the same. Spans are filled four pixels at a time, the last four overlapping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/raster.h"
#include "platform/render/shapes.h"

namespace {

using pf::Batch;
using pf::Rgba8;
using pf::Vec2;

// A fixed sequence of numbers for the cases and the noise under them.
struct Numbers {
  // The state must not start at zero, since shifts and exclusive-ors of zero stay zero for ever.
  // The seeds used here are all non-zero, and equal seeds give equal sequences.
  std::uint32_t s;
  std::uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  // Keeps the low 24 bits, as many as a float holds exactly, and divides by 16777215 = 2^24 - 1. A
  // draw of 0 gives lo and a draw of 16777215 gives hi, within rounding.
  float in(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() & 0xffffff) / 16777215.0f; }
  // Takes one number whether opaque or not, so the flag changes the alpha and leaves the numbers
  // that follow as they were.
  Rgba8 colour(bool opaque = false) {
    const std::uint32_t v = next();
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(v >> 24)};
  }
};

struct Case {
  std::string name;
  std::function<void(Batch&)> build;
  // Empty by default, which hides nothing; only the flat triangles set it.
  pf::shapes::Rect hidden{};
};

// Strokes at many angles, widths and fades, around a point.
void strokes(Batch& b, Vec2 centre, float length, float width, float feather) {
  // The angles end at 25 * 0.1234 = 3.085, just short of half a turn. That is enough, since each
  // stroke runs both ways from the centre and is 2 * length long. Alpha climbs from 90 to 240,
  // inside a byte.
  for (int i = 0; i < 26; ++i) {
    const float a = static_cast<float>(i) * 0.1234f;
    const Vec2 d{std::cos(a) * length, std::sin(a) * length};
    pf::shapes::strokeLine(b, centre - d, centre + d, width, Rgba8{200, 40, 90, static_cast<std::uint8_t>(90 + i * 6)},
                           feather);
  }
}

// A build function that needs numbers makes its own sequence from a fixed seed, so adding,
// removing or moving a case leaves the shapes of the others alone.
std::vector<Case> cases() {
  std::vector<Case> out;
  out.push_back({"hair-thin lines", [](Batch& b) { strokes(b, {40.3f, 33.7f}, 30, 0.5f, 1); }});
  out.push_back({"thin rods", [](Batch& b) { strokes(b, {35.1f, 30.2f}, 26, 1.3f, 1); }});
  out.push_back({"thick rods, soft", [](Batch& b) { strokes(b, {38.6f, 29.4f}, 28, 7, 2.5f); }});
  out.push_back({"hard-edged rods", [](Batch& b) { strokes(b, {30.5f, 31.5f}, 24, 3, 0); }});
  out.push_back({"lines nearly along a row or a column", [](Batch& b) {
                   // Drops 0.0003 of a pixel over 75.7 columns: not level, yet its edges meet a
                   // row at a very long slant. The third line does the same along a column,
                   // leaning 0.0001 over 59.1 rows.
                   pf::shapes::strokeLine(b, {2.2f, 20.4f}, {77.9f, 20.4003f}, 2.5f, {10, 200, 30, 255}, 1);
                   pf::shapes::strokeLine(b, {3.1f, 40.6f}, {76.4f, 40.1f}, 4.1f, {10, 200, 230, 170}, 1.2f);
                   pf::shapes::strokeLine(b, {30.5f, 1.1f}, {30.5001f, 60.2f}, 3.3f, {250, 200, 30, 200}, 1);
                   pf::shapes::strokeLine(b, {50.25f, 2.8f}, {51.0f, 58.9f}, 9.7f, {250, 20, 130, 255}, 1.5f);
                 }});
  out.push_back({"discs of every size", [](Batch& b) {
                   Numbers n{7};
                   for (int i = 0; i < 40; ++i)
                     pf::shapes::fillCircle(b, {n.in(-4, 84), n.in(-4, 68)}, n.in(0.4f, 18), n.colour(i % 3 == 0),
                                            i % 5 == 0 ? 0.0f : n.in(0.5f, 3));
                 }});
  out.push_back({"shaded rounded boxes and fans", [](Batch& b) {
                   pf::shapes::fillRoundedRectGradient(b, {4.3f, 5.6f, 50.2f, 37.9f}, 9, {250, 30, 10, 255},
                                                       {20, 60, 240, 180}, 1.2f);
                   const std::vector<Vec2> rim = pf::shapes::circlePoints({55.5f, 40.5f}, 21, 17);
                   pf::shapes::fillFan(b, {50.2f, 35.1f}, rim, {255, 255, 255, 255}, {0, 90, 40, 120});
                 }});
  out.push_back({"triangles of any shape and colours", [](Batch& b) {
                   Numbers n{12345};
                   for (int i = 0; i < 120; ++i) {
                     const Vec2 c{n.in(-10, 90), n.in(-10, 74)};
                     const float r = i % 4 == 0 ? n.in(0.2f, 3) : n.in(3, 40);
                     const bool flat = i % 3 == 0;
                     const Rgba8 k = n.colour(i % 2 == 0);
                     // Each call adds one vertex inside the square of side 2r round c and returns
                     // its index. Nothing fixes the order of the three round the triangle, so both
                     // windings can turn up.
                     auto corner = [&] { return b.vertex(c + Vec2{n.in(-r, r), n.in(-r, r)}, flat ? k : n.colour()); };
                     const int p = corner(), q = corner(), s = corner();
                     b.triangle(p, q, s);
                   }
                 }});
  out.push_back({"corners on pixel centres and edges", [](Batch& b) {
                   Numbers n{2024};
                   for (int i = 0; i < 80; ++i) {
                     // Puts a coordinate exactly where a coverage test has to break a tie: 12.7
                     // becomes 12, the border between two pixels, when i is even, and 12.5, a
                     // pixel centre, when i is odd.
                     auto on = [&](float lo, float hi) { return std::floor(n.in(lo, hi)) + (i % 2 ? 0.5f : 0.0f); };
                     const Rgba8 k = n.colour(i % 2 == 0);
                     const int p = b.vertex({on(-5, 85), on(-5, 70)}, k), q = b.vertex({on(-5, 85), on(-5, 70)}, k);
                     const int s = b.vertex({on(-5, 85), on(-5, 70)}, i % 3 ? k : n.colour());
                     b.triangle(p, q, s);
                   }
                   // The strokes lean by 4 - i columns from top to bottom, so the one at i = 4
                   // stands exactly upright at x = 32.5 with width 1, and those on either side of
                   // it lean opposite ways.
                   for (int i = 0; i < 10; ++i)
                     pf::shapes::strokeLine(b, {static_cast<float>(i * 8) + 0.5f, 2.5f}, {static_cast<float>(i * 7) + 4.5f, 60.5f},
                                            static_cast<float>(i % 4) + 1, {40, 40, 250, 200}, 1);
                 }});
  out.push_back({"edge quads of any shape", [](Batch& b) {
                   Numbers n{99};
                   for (int i = 0; i < 150; ++i) {
                     pf::EdgeQuad q;
                     const Vec2 c{n.in(-8, 88), n.in(-8, 72)};
                     const float r = i % 4 == 0 ? n.in(0.3f, 2.5f) : n.in(2, 30);
                     const float a = n.in(0, 6.2832f);
                     // A convex quad round c: four corners at rising angles.
                     for (int k = 0; k < 4; ++k) {
                       // Quarter turns, each moved by at most 0.5 radians, leave 0.57 to 2.57
                       // between neighbours, so the corners keep their order round c.
                       const float t = a + static_cast<float>(k) * 1.5708f + n.in(-0.5f, 0.5f);
                       q.corners[k] = c + Vec2{std::cos(t), std::sin(t)} * (r * n.in(0.5f, 1));
                     }
                     const float d = n.in(0, 6.2832f);
                     // Normals along an axis keep the distance from the origin unchanged along a
                     // whole row (0, 1) or a whole column (1, 0). At i = 77, where both tests
                     // hold, the first one wins.
                     q.normal = i % 7 == 0 ? Vec2{0, 1} : i % 11 == 0 ? Vec2{1, 0} : Vec2{std::cos(d), std::sin(d)};
                     q.origin = c + Vec2{n.in(-3, 3), n.in(-3, 3)};
                     // low is at most 0 and high at least 0, so the band is never inside out.
                     // Every fifth quad has a low so far away that only the high side can matter.
                     q.low = i % 5 == 0 ? -1e9f : n.in(-r, 0);
                     q.high = n.in(0, r);
                     q.feather = i % 9 == 0 ? 0 : n.in(0.3f, 4);
                     q.color = n.colour(i % 3 == 0);
                     b.edgeQuad(q);
                   }
                 }});
  // The rectangle spans x 20.5 to 53.6 and y 15.2 to 42.9. Its left side lies right on the centres
  // of column 20, while the other three fall between centres.
  out.push_back({"flat triangles round a hidden rectangle",
                 [](Batch& b) {
                   Numbers n{4242};
                   for (int i = 0; i < 40; ++i) {
                     const Vec2 c{n.in(0, 80), n.in(0, 64)};
                     const Rgba8 k = n.colour();
                     const int p = b.vertex(c, k), q = b.vertex(c + Vec2{n.in(-30, 30), n.in(-30, 30)}, k);
                     const int s = b.vertex(c + Vec2{n.in(-30, 30), n.in(-30, 30)}, k);
                     b.triangle(p, q, s);
                   }
                 },
                 {20.5f, 15.2f, 33.1f, 27.7f}});
  out.push_back({"shapes reaching past every side", [](Batch& b) {
                   pf::shapes::fillCircle(b, {-3.5f, 30.2f}, 12.2f, {30, 30, 200, 200}, 1);
                   pf::shapes::fillCircle(b, {79.5f, 30.7f}, 12.6f, {30, 230, 200, 255}, 1.4f);
                   pf::shapes::fillCircle(b, {40.2f, -4.1f}, 11.3f, {230, 30, 20, 160}, 1);
                   pf::shapes::fillCircle(b, {40.8f, 66.3f}, 10.1f, {230, 230, 20, 255}, 2);
                   pf::shapes::strokeLine(b, {-20, -15}, {100, 80}, 5.5f, {90, 0, 90, 220}, 1);
                   pf::shapes::strokeLine(b, {70, -10}, {83, 70}, 3.5f, {0, 90, 90, 220}, 1);
                 }});
  return out;
}

TEST(RasterRows, FourRowsAtATimeDrawWhatOneRowAtATimeDraws) {
  // An odd size so that rows end at every place in a group of four; the view stands off the
  // output's corner as a kept picture's does.
  constexpr int kW = 79, kH = 63;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Batch b;
    c.build(b);
    for (const Vec2 at : {Vec2{0, 0}, Vec2{3, 5}}) {
      std::vector<std::uint32_t> quick(kW * kH), plain;
      Numbers noise{31337};
      // The top byte is forced to 255, so the picture underneath is opaque whatever the noise
      // gives.
      for (std::uint32_t& p : quick) p = noise.next() | 0xff000000u;
      plain = quick;
      const std::vector<std::uint32_t> before = quick;
      // Both views start at the first element of the buffer and keep a stride of 79. At (3, 5) the
      // view is 76 by 58, and output pixel (10, 10) lands in column 7, row 5. The spare columns
      // and rows are compared as well, so a write outside the view by one way alone shows up.
      const pf::PixelView q{quick.data(), kW - static_cast<int>(at.x), kH - static_cast<int>(at.y), kW,
                            static_cast<int>(at.x), static_cast<int>(at.y)};
      pf::PixelView p = q;
      p.pixels = plain.data();
      pf::rasterize(q, b, c.hidden);
      pf::rasterizeRowByRow(p, b, c.hidden);
      int differ = 0, first = -1;
      for (std::size_t i = 0; i < quick.size(); ++i)
        if (quick[i] != plain[i]) {
          // This is an index into the buffer, so the message gives a place in the buffer and not
          // in the output: add the view's offset to find the output pixel.
          if (first < 0) first = static_cast<int>(i);
          ++differ;
        }
      EXPECT_EQ(differ, 0) << "first at (" << first % kW << ", " << first / kW << "), view at " << at.x << ", " << at.y;
      // Without this the case would pass if both ways drew nothing at all.
      EXPECT_NE(quick, before) << "drew nothing";
    }
  }
}

TEST(RasterRows, AFillReachesExactlyItsColumns) {
  // Every start and length of a span on a short row, opaque and translucent: the pixels from
  // its first column to its last take the colour, every other one is left as it was.
  for (const Rgba8 colour : {Rgba8{10, 200, 30, 255}, Rgba8{10, 200, 30, 100}})
    for (int from = 0; from < 6; ++from)
      for (int length = 0; length <= 22; ++length) {
        // The longest span ends at column 5 + 22 = 27, so at least five untouched pixels follow it
        // to show a fill that runs on too far.
        std::vector<std::uint32_t> row(32, 0xff123456u);
        pf::fillRectPixels({row.data(), 32, 1, 32, 0, 0},
                           {static_cast<float>(from), 0, static_cast<float>(length), 1}, colour);
        // The first pixel stands for the whole span. With the translucent colour, a pixel blended
        // twice where two groups of four overlap would differ from it. At length 0 this is the
        // untouched background, and no column counts as inside.
        const std::uint32_t inside = row[static_cast<std::size_t>(from)];
        for (int x = 0; x < 32; ++x) {
          const bool in = x >= from && x < from + length;
          if (in) {
            EXPECT_EQ(row[static_cast<std::size_t>(x)], inside) << from << "+" << length << " at " << x;
          } else {
            EXPECT_EQ(row[static_cast<std::size_t>(x)], 0xff123456u) << from << "+" << length << " at " << x;
          }
        }
        // Shows that the fill did happen; a span of no length has nothing to show.
        if (length > 0) {
          EXPECT_NE(inside, 0xff123456u);
        }
      }
}

}  // namespace
