// The underlay a raster surface keeps (the bottom of the backdrop, drawn once over the whole
// output) is laid again in later frames exactly as it was drawn: rows of one colour, rows of
// many, and a row that differs only in its last pixel alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/raster_surface.h"
#include "platform/render/shapes.h"

namespace {

class TestSurface final : public pf::RasterSurface {
 public:
  TestSurface(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), 0xff102030u) {}
  void text(const pf::TextDraw&) override {}
  bool savePng(const std::filesystem::path&) override { return false; }
  void present() override {}
  void scribble() {
    for (std::size_t i = 0; i < px_.size(); ++i) px_[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u);
  }
  std::vector<std::uint32_t>& raw() { return px_; }

 protected:
  pf::PixelView pixels() const override { return {const_cast<std::uint32_t*>(px_.data()), w_, h_, w_, 0, 0}; }

 private:
  int w_, h_;
  std::vector<std::uint32_t> px_;
};

struct Case {
  std::string name;
  int w, h;
  std::function<void(TestSurface&)> draw;
};

TEST(Underlay, IsLaidAgainPixelForPixelAsItWasDrawn) {
  const std::vector<Case> cases = {
      {"a gradient from top to bottom, every row one colour", 37, 29,
       [](TestSurface& s) {
         pf::Batch& b = s.batch();
         const int p = b.vertex({0, 0}, {200, 10, 10, 255}), q = b.vertex({37, 0}, {200, 10, 10, 255});
         const int r = b.vertex({37, 29}, {10, 10, 200, 255}), t = b.vertex({0, 29}, {10, 10, 200, 255});
         b.quad(p, q, r, t);
       }},
      {"flat rows and rows with a disc across them", 41, 33,
       [](TestSurface& s) {
         s.clear({30, 90, 30, 255});
         pf::shapes::fillCircle(s.batch(), {20.5f, 16.2f}, 9.3f, {250, 250, 0, 180}, 1.2f);
       }},
      {"rows differing only in their last pixel", 16, 12,
       [](TestSurface& s) {
         s.clear({0, 0, 0, 255});
         s.flush();
         for (int y = 0; y < 12; y += 2) s.raw()[static_cast<std::size_t>(y * 16 + 15)] = 0xffffffffu;
       }},
      {"a picture one pixel wide", 1, 9,
       [](TestSurface& s) {
         s.clear({5, 6, 7, 255});
         s.flush();
         s.raw()[4] = 0xff808080u;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface s(c.w, c.h);
    s.beginFrame();
    ASSERT_TRUE(s.beginUnderlay(7));
    c.draw(s);
    s.endUnderlay();
    s.endFrame();
    const std::vector<std::uint32_t> drawn = s.readPixels();
    // Later frames start from anything at all; the kept underlay replaces all of it.
    for (int frame = 0; frame < 2; ++frame) {
      s.scribble();
      s.beginFrame();
      ASSERT_FALSE(s.beginUnderlay(7)) << "the kept underlay was not laid";
      s.endFrame();
      EXPECT_EQ(s.readPixels(), drawn);
    }
    // Another key draws afresh.
    s.beginFrame();
    EXPECT_TRUE(s.beginUnderlay(8));
    s.endUnderlay();
    s.endFrame();
  }
}

}  // namespace
