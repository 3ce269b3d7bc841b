/*
 * Draws the interface's small symbols by name, as strokes and filled shapes laid out in a unit
 * square. drawIcon checks the name, picks the colours and builds a Pen, which carries the centre,
 * scale and colour that the symbol functions draw with. Most symbols run twice with different
 * pens, first as a shadow and then in colour. The padlock skips that path, and the bolt is drawn
 * only in the second pass.
 */
#include "art/interface/ui_icons.h"

#include <array>
#include <cmath>
#include <vector>

#include "art/board/emblems.h"
#include "art/palette.h"
#include "platform/render/local_shapes.h"
#include "platform/render/shapes.h"
#include "platform/render/surface.h"

namespace boltfall::art {
namespace {

constexpr float kPi = 3.14159265f;

// Icons are drawn in a square of side 1 centred on 0, 0 (y down) and scaled to the output.
struct Pen {
  // The pen holds references, so it must not outlive the surface or its batch. `b` has to be the
  // batch of that same surface.
  Surface& surface;
  Batch& b;
  Vec2 c;
  float s;
  Rgba8 color;
  // With the centre at 100, 100 and a scale of 40, the point 0.5, 0 lands at 120, 100.
  Vec2 at(Vec2 p) const { return c + p * s; }
  // Widths scale with the icon, but the final 1.2 does not, so edges look equally crisp at any
  // size.
  void line(Vec2 a, Vec2 z, float w) const { shapes::strokeLine(b, at(a), at(z), w * s, color, 1.2f); }
  void arc(Vec2 centre, float r, float from, float to, float w) const {
    shapes::strokeArc(b, at(centre), r * s, from, to, w * s, color, 1.2f);
  }
  // The points must go round a convex outline in order, since they are passed straight to
  // fillConvex.
  void poly(std::initializer_list<Vec2> pts) const {
    std::vector<Vec2> p;
    for (Vec2 q : pts) p.push_back(at(q));
    shapes::fillConvex(b, p, color, 1.2f);
  }
  void box(Vec2 min, Vec2 max, float radius, float w) const {
    const shapes::Rect r{c.x + min.x * s, c.y + min.y * s, (max.x - min.x) * s, (max.y - min.y) * s};
    shapes::strokePolyline(b, shapes::roundedRectPoints(r, radius * s), true, w * s, color, 1.2f);
  }
};

void snowflake(const Pen& p) {
  for (int i = 0; i < 6; ++i) {
    // Subtracting a quarter turn points the first arm straight up; the others follow every 60
    // degrees.
    const float a = static_cast<float>(i) * kPi / 3 - kPi / 2;
    const Vec2 d{std::cos(a), std::sin(a)};
    p.line({0, 0}, d * 0.42f, 0.075f);
    for (float at : {0.2f, 0.32f}) {
      const float len = at < 0.25f ? 0.12f : 0.09f;
      for (float side : {-1.0f, 1.0f}) {
        // Twigs leave the arm at 45 degrees on either side, leaning outwards, with the shorter
        // pair nearer the end.
        const float b = a + side * kPi / 4;
        p.line(d * at, d * at + Vec2{std::cos(b), std::sin(b)} * len, 0.06f);
      }
    }
  }
}

// `dir` must have length 1, or the head is stretched. The point lies 0.55 of `size` beyond `tip`
// and the base 0.45 behind it, so `tip` marks a spot inside the head.
void arrowHead(const Pen& p, Vec2 tip, Vec2 dir, float size) {
  const Vec2 side{-dir.y, dir.x};
  p.poly({tip + dir * (size * 0.55f), tip - dir * (size * 0.45f) + side * (size * 0.6f),
          tip - dir * (size * 0.45f) - side * (size * 0.6f)});
}

void undoArrow(const Pen& p) {
  // From the left, over the top and down on the right; the head on the left end points down.
  const Vec2 centre{0.04f, 0.06f};
  const float r = 0.28f;
  // With y down, growing angles turn clockwise: the arc starts at the left, passes the top and
  // ends at the lower right after 240 degrees.
  p.arc(centre, r, kPi, 2 * kPi + kPi / 3, 0.1f);
  arrowHead(p, centre + Vec2{-r, 0.06f}, {0, 1}, 0.26f);
}

void unscrew(const Pen& p, const PictureStyle& style) {
  // A bolt head with an arrow turning it anticlockwise.
  const Color tint = style.greyed ? pf::greyed(palette::kBrassFace) : Color{1, 1, 1, 1};
  // The bolt brings its own colours, so only the alpha of the pen's colour is used, turned from
  // 0..255 into 0..1.
  drawBoltHead(p.surface, p.at({0, 0.02f}), 0.24f * p.s, 0.4f, tint, static_cast<float>(p.color.a) / 255.0f);
  const float r = 0.4f;
  // Falling angles turn anticlockwise on screen, here through 198 degrees to the lower left. The
  // head's direction, sin and -cos of the end angle, is the tangent for that way round.
  p.arc({0, 0.02f}, r, -kPi * 0.15f, -kPi * 1.25f, 0.075f);
  const float end = -kPi * 1.25f;
  const Vec2 tip{std::cos(end) * r, 0.02f + std::sin(end) * r};
  arrowHead(p, tip, {std::sin(end), -std::cos(end)}, 0.2f);
}

void speaker(const Pen& p) {
  p.poly({{-0.32f, -0.1f}, {-0.16f, -0.1f}, {-0.16f, 0.1f}, {-0.32f, 0.1f}});
  // Starts 0.02 inside the box before it, so no seam shows between them.
  p.poly({{-0.18f, -0.1f}, {0.02f, -0.28f}, {0.02f, 0.28f}, {-0.18f, 0.1f}});
}

void note(const Pen& p) {
  // Two beamed quavers.
  const Vec2 left{-0.18f, 0.22f}, right{0.18f, 0.15f};
  for (Vec2 h : {left, right}) {
    std::vector<Vec2> head;
    for (int i = 0; i < 20; ++i) {
      const float a = static_cast<float>(i) * kPi / 10;
      const Vec2 e{std::cos(a) * 0.11f, std::sin(a) * 0.08f};
      // Turns the ellipse by about 20 degrees, right side up.
      const Vec2 t{e.x * 0.94f + e.y * 0.34f, -e.x * 0.34f + e.y * 0.94f};  // tilted
      head.push_back(p.at(h + t));
    }
    shapes::fillConvex(p.b, head, p.color, 1.2f);
  }
  // Both stems are 0.45 tall and end inside the beam, which rises by the same 0.07 as the right
  // head.
  p.line(left + Vec2{0.09f, -0.03f}, {-0.09f, -0.26f}, 0.06f);
  p.line(right + Vec2{0.09f, -0.03f}, {0.27f, -0.33f}, 0.06f);
  p.poly({{-0.11f, -0.3f}, {0.3f, -0.37f}, {0.3f, -0.25f}, {-0.11f, -0.18f}});
}

void phone(const Pen& p) {
  p.box({-0.14f, -0.27f}, {0.14f, 0.27f}, 0.06f, 0.065f);
  p.line({-0.04f, 0.19f}, {0.04f, 0.19f}, 0.05f);
}

void wiggles(const Pen& p) {
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 0.28f;
    std::vector<Vec2> zig;
    for (int i = 0; i < 5; ++i)
      zig.push_back(p.at({x + side * (i % 2 == 0 ? 0.0f : 0.07f), -0.18f + static_cast<float>(i) * 0.09f}));
    shapes::strokePolyline(p.b, zig, false, 0.05f * p.s, p.color, 1.2f);
  }
}

void waves(const Pen& p) {
  p.arc({0.02f, 0}, 0.16f, -0.9f, 0.9f, 0.06f);
  p.arc({0.02f, 0}, 0.28f, -0.9f, 0.9f, 0.06f);
}

// The switch is off: a red stroke across, with a thin dark edge so it reads on any colour.
void slash(Batch& b, Vec2 c, float s, const PictureStyle& style) {
  const Vec2 a = c + Vec2{-0.34f, -0.34f} * s, z = c + Vec2{0.34f, 0.34f} * s;
  // The dark stroke is wider by 0.045 of the size, leaving an edge of about 0.02 on each side of
  // the red.
  shapes::strokeLine(b, a, z, 0.13f * s, toRgba8(style.keep(hexColor(0x5a1a14))), 1.2f);
  shapes::strokeLine(b, a, z, 0.085f * s, toRgba8(style.keep(palette::kOffSlash)), 1.2f);
}

void cross(const Pen& p) {
  p.line({0.14f, -0.12f}, {0.36f, 0.12f}, 0.07f);
  p.line({0.14f, 0.12f}, {0.36f, -0.12f}, 0.07f);
}

// drawIcon refuses names that are not listed here, so a new symbol needs an entry as well as a
// branch there.
constexpr std::array<std::string_view, 12> kIcons = {"icon-freeze", "icon-unscrew", "icon-undo", "lock",
                                                     "sound-on",    "sound-off",    "music-on",  "music-off",
                                                     "vibration-on", "vibration-off", "settings", "close"};

}  // namespace

bool isKnownIcon(std::string_view name) {
  for (std::string_view n : kIcons)
    if (n == name) return true;
  return false;
}

bool drawIcon(Surface& surface, std::string_view name, Vec2 center, float size, const PictureStyle& style) {
  Batch& b = surface.batch();
  // Returns before anything is drawn, so false means the surface is untouched.
  if (!isKnownIcon(name)) return false;
  if (name == "lock") {
    const float s = size / 0.62f;
    // The negative second axis flips y, which runs down in this file. A size of 62 gives a scale
    // of 100.
    drawPadlock(surface, Affine2{center + Vec2{0, -0.02f * s}, {s, 0}, {0, -s}}, style.ink(palette::kLockBody), 1);
    return true;
  }
  const bool off = name.ends_with("-off");
  // Each symbol twice: a soft dark copy a little lower so a white icon reads on a light panel,
  // then the icon itself.
  const Rgba8 shadow = toRgba8(style.keep(hexColor(0x000000, 0.22f)));
  const Rgba8 ink = toRgba8(style.ink(off ? lerp(palette::kIcon, hexColor(0x9aa7ad), 0.5f) : palette::kIcon));
  for (int pass = 0; pass < 2; ++pass) {
    const Pen p{surface, b, center + (pass == 0 ? Vec2{0, 0.035f * size} : Vec2{}), size, pass == 0 ? shadow : ink};
    if (name == "icon-freeze") {
      const Pen ice{p.surface, p.b, p.c, p.s, pass == 0 ? shadow : toRgba8(style.ink(palette::kIce))};
      snowflake(ice);
    } else if (name == "icon-unscrew") {
      // Skipped in the shadow pass because the bolt head ignores the pen's colour and would appear
      // as a second, faint bolt.
      if (pass == 1) unscrew(p, style);
    } else if (name == "icon-undo") {
      undoArrow(p);
    } else if (name.starts_with("sound")) {
      speaker(p);
      if (!off) waves(p);
      else cross(p);
    } else if (name.starts_with("music")) {
      note(p);
    } else if (name.starts_with("vibration")) {
      phone(p);
      wiggles(p);
    } else if (name == "settings") {
      const Pen& q = p;
      // Eight teeth start at 0.2, under the ring drawn next at radius 0.22, so ring and teeth join
      // up.
      for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        q.line(Vec2{std::cos(a), std::sin(a)} * 0.2f, Vec2{std::cos(a), std::sin(a)} * 0.36f, 0.12f);
      }
      shapes::strokeCircle(b, q.c, 0.22f * size, 0.12f * size, q.color, 1.2f);
    } else if (name == "close") {
      p.line({-0.25f, -0.25f}, {0.25f, 0.25f}, 0.12f);
      p.line({-0.25f, 0.25f}, {0.25f, -0.25f}, 0.12f);
    }
  }
  // Runs once, after both passes, to lie on top. Sound is left out because its cross already says
  // off.
  if (off && !name.starts_with("sound")) slash(b, center, size, style);
  return true;
}

}  // namespace boltfall::art
