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
constexpr int kColumn = 22, kLeft = 70, kRight = 20, kPanel = 230, kGap = 70, kTop = 60;

class Canvas {
 public:
  Canvas(int w, int h) : pic_{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, kBack)} {}
  void rect(int x, int y, int w, int h, std::uint32_t c) {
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
      if (const std::uint8_t* rows = chartGlyph(ch))
        for (int r = 0; r < 7; ++r)
          for (int b = 0; b < 5; ++b)
            if (rows[r] >> (4 - b) & 1) rect(x + b * scale, y + r * scale, scale, scale, c);
      x += 6 * scale;
    }
  }
  static int textWidth(const std::string& s, int scale) { return static_cast<int>(s.size()) * 6 * scale; }
  Picture take() { return std::move(pic_); }

 private:
  Picture pic_;
};

double niceMax(double v) {
  if (v <= 0) return 1;
  const double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (v <= m * p) return m * p;
  return 10 * p;
}

}  // namespace

bool isBossLevel(int level) { return level == 4 || (level >= 10 && level <= 70 && level % 5 == 0); }

Picture drawCurve(const std::vector<CurvePoint>& points) {
  const int n = static_cast<int>(points.size());
  const int width = std::max(760, kLeft + kRight + kColumn * n);
  const int height = kTop + 3 * (kPanel + kGap) + 30;
  Canvas c(width, height);
  c.text(kLeft, 16, "BOLTFALL DIFFICULTY CURVE", 3, kInk);
  c.text(width - kRight - Canvas::textWidth("BOSS LEVEL", 2) - 30, 20, "BOSS LEVEL", 2, kBoss);
  c.rect(width - kRight - 22, 18, 18, 18, kBossBand);
  c.frame(width - kRight - 22, 18, 18, 18, kBoss);

  double maxMoves = 1, maxTime = 1, maxDead = 0;
  for (auto& p : points) {
    maxMoves = std::max(maxMoves, static_cast<double>(p.exact ? p.minMoves : p.lineMoves));
    maxTime = std::max(maxTime, p.budget);
    maxDead = std::max(maxDead, p.deadShare);
  }
  maxMoves = niceMax(maxMoves);
  maxTime = niceMax(maxTime);
  const double deadTop = niceMax(std::max(0.05, maxDead) * 100) / 100;

  struct Panel {
    const char* title;
    double top;
    std::string unit;
  };
  const Panel panels[3] = {{"FEWEST MOVES (LIGHT: BETWEEN LOWER BOUND AND A FOUND LINE)", maxMoves, ""},
                           {"DEAD-END SHARE OF REACHABLE POSITIONS (? NOT SEARCHED TO THE END)", deadTop * 100, "%"},
                           {"COUNTDOWN LEFT AFTER THE WINNING LINE, S (LIGHT: THE COUNTDOWN)", maxTime, ""}};
  for (int k = 0; k < 3; ++k) {
    const int y0 = kTop + k * (kPanel + kGap) + 28;
    c.text(kLeft, y0 - 24, panels[k].title, 2, kInk);
    for (int g = 0; g <= 4; ++g) {
      const int y = y0 + kPanel - g * kPanel / 4;
      c.rect(kLeft, y, kColumn * n, 1, kGrid);
      const double v = panels[k].top * g / 4;
      const std::string label = (v == std::floor(v) ? fmt::format("{:.0f}", v) : fmt::format("{:.1f}", v)) + panels[k].unit;
      c.text(kLeft - 8 - Canvas::textWidth(label, 1), y - 3, label, 1, kInk);
    }
    for (int i = 0; i < n; ++i) {
      const CurvePoint& p = points[static_cast<std::size_t>(i)];
      const int x = kLeft + i * kColumn;
      if (p.boss) c.rect(x, y0, kColumn, kPanel, kBossBand);
      auto bar = [&](double v, double top, std::uint32_t colour, int inset) {
        const int h = static_cast<int>(std::lround(std::clamp(v / top, 0.0, 1.0) * kPanel));
        c.rect(x + inset, y0 + kPanel - h, kColumn - 2 * inset, h, colour);
      };
      if (k == 0) {
        if (p.exact) {
          bar(p.minMoves, maxMoves, p.boss ? kBoss : kBar, 4);
        } else {
          bar(p.lineMoves, maxMoves, kRange, 4);
          const int hl = static_cast<int>(std::lround(std::clamp(p.lowerBound / maxMoves, 0.0, 1.0) * kPanel));
          c.rect(x + 4, y0 + kPanel - hl, kColumn - 8, hl, p.boss ? kBoss : kBar);
        }
      } else if (k == 1) {
        if (p.deadShare < 0) c.text(x + 8, y0 + kPanel - 12, "?", 1, kInk);
        else bar(p.deadShare * 100, deadTop * 100, p.boss ? kBoss : kDead, 4);
      } else {
        bar(p.budget, maxTime, kBudget, 4);
        bar(p.timeLeft, maxTime, p.boss ? kBoss : kTime, 7);
      }
      const std::string num = std::to_string(p.level);
      c.text(x + (kColumn - Canvas::textWidth(num, 1)) / 2 + 1, y0 + kPanel + 6, num, 1, p.boss ? kBoss : kInk);
    }
  }
  return c.take();
}

}  // namespace boltfall
