/*
 * Paints the difficulty curve into a picture held in memory. drawCurve settles one scale per panel
 * from all the points, then works down the panels: first the grid, then column by column the boss
 * band, the bars and their figures. Canvas simply overwrites pixels, so the order of the calls
 * decides what stays visible. A level keeps the same x in all the panels and can be read straight
 * down.
 */
#include "app/level_curve.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <string>

#include "app/chart_font.h"

namespace boltfall {
namespace {

constexpr std::uint32_t kBack = 0xfff7f1e6, kInk = 0xff3a2a1c, kGrid = 0xffd9cdb8, kBar = 0xffc4874f,
                        kRange = 0xffe6c9a4, kBoss = 0xffb8322a, kBossBand = 0xfff3d3cc, kDead = 0xff6d4c8f,
                        kTime = 0xff3f7f5a, kBudget = 0xffbfd8c8;
constexpr std::uint32_t kRandom = 0xff3f6f9f;
constexpr int kColumn = 22, kLeft = 70, kRight = 20, kPanel = 170, kGap = 66, kTop = 60, kPanels = 4;
/// The bars of each panel, boss levels aside.
constexpr std::uint32_t kPanelColour[kPanels] = {kBar, kRandom, kDead, kTime};

class Canvas {
 public:
  Canvas(int w, int h) : pic_{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, kBack)} {}
  void rect(int x, int y, int w, int h, std::uint32_t c) {
    // Both ranges are cut to the picture, so a rectangle hanging over an edge is trimmed and one
    // wholly outside draws nothing.
    for (int j = std::max(0, y); j < std::min(pic_.height, y + h); ++j)
      for (int i = std::max(0, x); i < std::min(pic_.width, x + w); ++i)
        pic_.pixels[static_cast<std::size_t>(j) * pic_.width + i] = c;
  }
  void frame(int x, int y, int w, int h, std::uint32_t c) {
    rect(x, y, w, 2, c);
    rect(x, y + h - 2, w, 2, c);
    rect(x, y, 2, h, c);
    rect(x + w - 2, y, 2, h, c);
  }
  /// Text with its top-left corner at x, y; each font pixel is `scale` pixels.
  void text(int x, int y, const std::string& s, int scale, std::uint32_t c) {
    for (char ch : s) {
      // Bit 4 of a row is its leftmost pixel. A character without a glyph draws nothing but still
      // moves x on, so textWidth can go by the number of characters alone.
      if (const std::uint8_t* rows = chartGlyph(ch))
        for (int r = 0; r < 7; ++r)
          for (int b = 0; b < 5; ++b)
            if (rows[r] >> (4 - b) & 1) rect(x + b * scale, y + r * scale, scale, scale, c);
      x += 6 * scale;
    }
  }
  // A character takes 6 columns, 5 of glyph and 1 blank, so the blank after the last one is
  // included: "12+" at scale 1 gives 18.
  static int textWidth(const std::string& s, int scale) { return static_cast<int>(s.size()) * 6 * scale; }
  // Must be the last call: the pixels move out while pic_ keeps its width and height, so later
  // drawing would have no buffer behind it.
  Picture take() { return std::move(pic_); }

 private:
  Picture pic_;
};

/// A top for a scale of four steps that are whole numbers.
double niceMax(double v) {
  // The top is a multiple of 4, so its quarters are whole: 30 gives 32 with steps of 8, and 41
  // gives 80 with steps of 20.
  if (v <= 4) return 4;
  if (v <= 40) return 4 * std::ceil(v / 4);
  return 40 * std::ceil(v / 40);
}

}  // namespace

bool isBossLevel(int level) { return level == 4 || (level >= 10 && level <= 70 && level % 5 == 0); }

Picture drawCurve(const std::vector<CurvePoint>& points) {
  const int n = static_cast<int>(points.size());
  const int width = std::max(900, kLeft + kRight + kColumn * n);
  const int height = kTop + kPanels * (kPanel + kGap) + 10;
  Canvas c(width, height);
  c.text(kLeft, 16, "BOLTFALL DIFFICULTY CURVE", 3, kInk);
  const std::string legend = "BOSS LEVEL";
  c.text(width - kRight - Canvas::textWidth(legend, 2) - 30, 20, legend, 2, kBoss);
  c.rect(width - kRight - 22, 18, 18, 18, kBossBand);
  c.frame(width - kRight - 22, 18, 18, 18, kBoss);
  const std::string key = "C: COLLECT BOARD   ?: SEARCH CUT OFF, NOT MEASURED";
  c.text(width - kRight - Canvas::textWidth(key, 1), 44, key, 1, kInk);

  // The moves' scale follows what is known (minima and lower bounds); a found line far longer
  // than that is cut at the panel's top rather than flattening every other bar.
  double maxMoves = 1, maxTime = 1, maxDead = 0;
  for (auto& p : points) {
    maxMoves = std::max(maxMoves, 1.5 * (p.exact ? p.minMoves : p.lowerBound));
    maxTime = std::max(maxTime, p.budget);
    maxDead = std::max(maxDead, p.deadShare);
  }
  maxMoves = niceMax(maxMoves);
  maxTime = niceMax(maxTime);
  double deadTop = 100;
  // The smallest top that holds the largest share wins: 6 % gives 8, and anything above 40 % keeps
  // 100.
  for (double top : {4.0, 8.0, 20.0, 40.0})
    if (maxDead * 100 <= top) {
      deadTop = top;
      break;
    }

  struct Panel {
    const char* title;
    double top;
    const char* unit;
  };
  // The order is tied to k: the branches in the loop below and kPanelColour pick a panel by the
  // same index.
  const Panel panels[kPanels] = {
      {"FEWEST MOVES TO WIN  (LIGHT: FROM THE LOWER BOUND UP TO THE LINE FOUND, N+)", maxMoves, ""},
      {"RANDOM PLAYERS WHO WIN, %", 100, "%"},
      {"DEAD ENDS, % OF REACHABLE POSITIONS", deadTop, "%"},
      {"COUNTDOWN LEFT AFTER THE WINNING LINE, S  (LIGHT: THE WHOLE COUNTDOWN)", maxTime, ""}};
  for (int k = 0; k < kPanels; ++k) {
    const int y0 = kTop + k * (kPanel + kGap) + 28;
    c.text(kLeft, y0 - 26, panels[k].title, 2, kInk);
    for (int g = 0; g <= 4; ++g) {
      const int y = y0 + kPanel - g * kPanel / 4;
      c.rect(kLeft, y, kColumn * n, 1, kGrid);
      const double v = panels[k].top * g / 4;
      const std::string label =
          (v == std::floor(v) ? fmt::format("{:.0f}", v) : fmt::format("{:.1f}", v)) + panels[k].unit;
      c.text(kLeft - 8 - Canvas::textWidth(label, 1), y - 3, label, 1, kInk);
    }
    for (int i = 0; i < n; ++i) {
      const CurvePoint& p = points[static_cast<std::size_t>(i)];
      const int x = kLeft + i * kColumn;
      // Painted after the grid and before the bars, so the band hides the grid lines above the
      // floor and the bar stays on top.
      if (p.boss) c.rect(x, y0, kColumn, kPanel, kBossBand);
      // A bar from the panel's floor; returns its top.
      auto bar = [&](double v, double top, std::uint32_t colour, int inset) {
        // The clamp cuts what exceeds the scale: a found line of 60 moves on a scale of 32 fills
        // the 170 pixels and no more.
        const int h = static_cast<int>(std::lround(std::clamp(v / top, 0.0, 1.0) * kPanel));
        c.rect(x + inset, y0 + kPanel - h, kColumn - 2 * inset, h, colour);
        return y0 + kPanel - h;
      };
      // The figure of a bar, just above its top.
      auto figure = [&](const std::string& s, int top) {
        const int tw = Canvas::textWidth(s, 1) - 1;
        c.text(x + (kColumn - tw) / 2, std::max(y0 - 10, top - 10), s, 1, p.boss ? kBoss : kInk);
      };
      auto unknown = [&](const char* s) { figure(s, y0 + kPanel); };
      const std::uint32_t strong = p.boss ? kBoss : kPanelColour[k];
      if (p.collect) {
        unknown(k == 0 ? "C" : "-");
      } else if (k == 0) {
        if (p.exact) {
          figure(std::to_string(p.minMoves), bar(p.minMoves, maxMoves, strong, 4));
        } else {
          // The light bar goes first and the strong one covers its lower part: a bound of 12 and a
          // line of 20 on a scale of 32 give 64 strong pixels within 106 light ones.
          const int top = bar(std::max(p.lineMoves, p.lowerBound), maxMoves, kRange, 4);
          bar(p.lowerBound, maxMoves, strong, 4);
          figure(std::to_string(p.lowerBound) + "+", top);
        }
      } else if (k == 1) {
        if (p.randomShare < 0) unknown("?");
        else figure(fmt::format("{:.0f}", p.randomShare * 100), bar(p.randomShare * 100, 100, strong, 4));
      } else if (k == 2) {
        if (p.deadShare < 0) unknown("?");
        else figure(fmt::format("{:.0f}", p.deadShare * 100), bar(p.deadShare * 100, deadTop, strong, 4));
      } else {
        // The countdown's bar is 14 pixels wide and the time left 8, so a light edge shows on both
        // sides even when the two are equal.
        bar(p.budget, maxTime, kBudget, 4);
        if (!p.won) unknown("X");
        else figure(fmt::format("{:.0f}", p.timeLeft), bar(p.timeLeft, maxTime, strong, 7));
      }
      const std::string num = std::to_string(p.level);
      c.text(x + (kColumn - Canvas::textWidth(num, 1)) / 2 + 1, y0 + kPanel + 6, num, 1, p.boss ? kBoss : kInk);
    }
  }
  return c.take();
}

}  // namespace boltfall
