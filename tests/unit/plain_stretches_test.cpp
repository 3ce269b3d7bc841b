// A kept picture laid with its long opaque and clear stretches found beforehand comes out pixel
// for pixel as one laid by looking at every pixel, wherever it stands on the view.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/raster.h"

namespace {

// A small fixed random source, so every run tests the same pictures.
struct Noise {
  std::uint32_t s;
  std::uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

std::uint32_t premultiplied(Noise& n, std::uint32_t alpha) {
  auto channel = [&] { return alpha == 0 ? 0u : n.next() % (alpha + 1); };
  return (alpha << 24) | (channel() << 16) | (channel() << 8) | channel();
}

struct Picture {
  int w, h;
  std::vector<std::uint32_t> px;
};

// Rows made of runs of one kind: clear, opaque, translucent, or any value at all (colour over
// its alpha included, which only the same groups of four lay the same way).
Picture stretchy(int w, int h, std::uint32_t seed, int longest) {
  Noise n{seed};
  Picture p{w, h, {}};
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < w) {
      const int kind = n.below(4), run = 1 + n.below(longest);
      for (int i = 0; i < run && x < w; ++i, ++x) {
        std::uint32_t v = 0;
        if (kind == 1) v = premultiplied(n, 255);
        if (kind == 2) v = premultiplied(n, 1 + n.next() % 254);
        if (kind == 3) v = n.next();
        p.px.push_back(v);
      }
    }
  }
  return p;
}

// One opaque stretch of `length` from column `begin` in every row, a translucent pixel on either
// side of it, clear elsewhere.
Picture oneStretch(int w, int h, int begin, int length) {
  Picture p{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), 0u)};
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = p.px.data() + y * w;
    for (int x = begin; x < begin + length && x < w; ++x) row[x] = 0xff000000u | (0x10203u * static_cast<std::uint32_t>(x + y));
    if (begin > 0) row[begin - 1] = 0x80402010u;
    if (begin + length < w) row[begin + length] = 0x40302010u;
  }
  return p;
}

struct LayCase {
  std::string name;
  Picture picture;
  int x, y;          // where the picture stands on the output
  int viewX, viewY;  // where the view does
  bool usedRows;     // laid with the used columns of each row, or every column
};

std::vector<LayCase> layCases() {
  std::vector<LayCase> cases;
  const Picture mixed = stretchy(83, 29, 0x2545f491u, 40);
  const Picture fine = stretchy(61, 17, 0x9e3779b9u, 6);
  for (bool used : {true, false}) {
    const std::string tag = used ? " with used rows" : "";
    cases.push_back({"inside" + tag, mixed, 7, 5, 0, 0, used});
    cases.push_back({"off the left and the top" + tag, mixed, -13, -6, 0, 0, used});
    cases.push_back({"off the right and the bottom" + tag, mixed, 40, 30, 0, 0, used});
    cases.push_back({"on a view standing elsewhere" + tag, mixed, 19, 11, 6, 3, used});
    cases.push_back({"one column off the left" + tag, mixed, -1, 2, 0, 0, used});
    cases.push_back({"short runs" + tag, fine, 3, 9, 0, 0, used});
  }
  for (int begin : {0, 1, 2, 3, 5}) {
    for (int length : {15, 16, 17, 18, 19, 31}) {
      for (int x : {0, 1, -2, 50}) {
        cases.push_back({"a stretch of " + std::to_string(length) + " from " + std::to_string(begin) + " at " +
                             std::to_string(x),
                         oneStretch(length + begin + 3, 3, begin, length), x, 4, 0, 0, true});
      }
    }
  }
  cases.push_back({"one pixel wide", oneStretch(1, 20, 0, 1), 10, 10, 0, 0, true});
  return cases;
}

TEST(PlainStretches, APictureLaidByItsStretchesIsLaidAsPixelByPixel) {
  constexpr int kW = 72, kH = 48;
  for (const LayCase& c : layCases()) {
    SCOPED_TRACE(c.name);
    Picture picture = c.picture;
    const pf::PixelView p{picture.px.data(), picture.w, picture.h, picture.w, c.x, c.y};
    const std::vector<std::pair<int, int>> rows = c.usedRows ? pf::usedColumns(p) : std::vector<std::pair<int, int>>{};
    const pf::PlainStretches plain = pf::plainStretches(p);
    Noise n{0x51ed270bu};
    std::vector<std::uint32_t> byPixel(static_cast<std::size_t>(kW * kH));
    for (std::uint32_t& v : byPixel) v = 0xff000000u | (n.next() & 0xffffffu);
    std::vector<std::uint32_t> byStretch = byPixel;
    pf::compositePixels({byPixel.data(), kW, kH, kW, c.viewX, c.viewY}, p, rows);
    pf::compositePixels({byStretch.data(), kW, kH, kW, c.viewX, c.viewY}, p, rows, plain);
    int differing = 0;
    for (std::size_t i = 0; i < byPixel.size(); ++i) differing += byPixel[i] != byStretch[i];
    EXPECT_EQ(differing, 0);
  }
}

TEST(PlainStretches, AreFoundWhereTheyAreLongEnough) {
  // Sixteen opaque pixels from column 2, a translucent one either side: one stretch a row.
  const Picture sixteen = oneStretch(21, 2, 2, 16);
  Picture copy = sixteen;
  const pf::PlainStretches found = pf::plainStretches({copy.px.data(), copy.w, copy.h, copy.w, 0, 0});
  ASSERT_EQ(found.rowStart.size(), 3u);
  ASSERT_EQ(found.stretches.size(), 2u);
  EXPECT_EQ(found.stretches[0].begin, 2);
  EXPECT_EQ(found.stretches[0].end, 18);
  EXPECT_TRUE(found.stretches[0].opaque);
  // Fifteen are laid pixel by pixel.
  Picture short15 = oneStretch(21, 2, 2, 15);
  EXPECT_TRUE(pf::plainStretches({short15.px.data(), short15.w, short15.h, short15.w, 0, 0}).stretches.empty());
  // A clear row is one clear stretch.
  std::vector<std::uint32_t> clear(40, 0u);
  const pf::PlainStretches none = pf::plainStretches({clear.data(), 40, 1, 40, 0, 0});
  ASSERT_EQ(none.stretches.size(), 1u);
  EXPECT_FALSE(none.stretches[0].opaque);
  EXPECT_EQ(none.stretches[0].end, 40);
}

}  // namespace
