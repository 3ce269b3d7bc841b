// White glyphs for the level screens' buttons (pause, play, home, retry, next, an ad's video
// camera), the fail screen's clock, the key caption's key, and the tutorial's pointing hands.
#include <array>
#include <cmath>
#include <vector>

#include "art/interface/glyph_pen.h"
#include "art/interface/pictures_level.h"
#include "art/palette.h"
#include "platform/render/local_shapes.h"
#include "platform/render/surface.h"

namespace boltfall::art::level_pictures {
namespace {

// Draws the level screens' glyphs by name, each fitted to a centred square whose side is the
// rect's shorter edge. The clock, the key and the hands use several colours and paint themselves
// in one call, in output pixels. The others are one-colour shapes in pen units, which drawGlyph
// runs twice, first as a lowered dark copy and then in the icon colour. The names stand both in
// kGlyphs, which isGlyph searches, and in drawGlyph's tests, so a new glyph has to be added to
// both.
constexpr float kPi = 3.14159265f;

// Glyphs are drawn in a square of side 1 centred on 0, 0 (y down) and scaled to the output.
using Pen = GlyphPen;

void pause(const Pen& p) {
  p.box({-0.24f, -0.3f}, {-0.06f, 0.3f}, 0.05f);
  p.box({0.06f, -0.3f}, {0.24f, 0.3f}, 0.05f);
}

// The point reaches 0.32 to the right but the back only 0.2 to the left, which puts the triangle's
// centre of mass close to 0, so it looks centred.
void play(const Pen& p) { p.fill({{-0.2f, -0.32f}, {0.32f, 0}, {-0.2f, 0.32f}}); }

void home(const Pen& p) {
  p.fill({{-0.4f, -0.02f}, {0, -0.38f}, {0.4f, -0.02f}});
  // Its foot at -0.12 lies below the roof's slope on both sides (about -0.24 at x 0.16 and -0.14
  // at x 0.27), so no gap shows.
  p.box({0.16f, -0.32f}, {0.27f, -0.12f}, 0.01f);  // the chimney
  p.fill({{-0.28f, -0.06f}, {0.28f, -0.06f}, {0.28f, 0.34f}, {-0.28f, 0.34f}});
}

// `dir` must have length 1, as it sets the head's size along with `size`. `tip` is a point inside
// the head, not its apex: with size 0.3 the apex lies 0.165 ahead of it and the base 0.135 behind.
void arrowHead(const Pen& p, Vec2 tip, Vec2 dir, float size) {
  const Vec2 side{-dir.y, dir.x};
  p.fill({tip + dir * (size * 0.55f), tip - dir * (size * 0.45f) + side * (size * 0.6f),
          tip - dir * (size * 0.45f) - side * (size * 0.6f)});
}

void retry(const Pen& p) {
  // Round from the top, clockwise most of the way, the head on the open end.
  const float r = 0.27f, from = -kPi / 2 + 0.55f, to = -kPi / 2 + 2 * kPi - 0.25f;
  // The arc goes straight to shapes and not through the pen, so its radius and width are scaled by
  // p.s here, while arrowHead below still takes pen units.
  shapes::strokeArc(p.b, p.c, r * p.s, from, to, 0.11f * p.s, p.color, 1.2f);
  const Vec2 tip{std::cos(from) * r, std::sin(from) * r};
  // The direction is the circle's tangent against the sweep, so the head sits on the arc's start
  // and points into the gap of 0.55 + 0.25 = 0.8 radians at the top.
  arrowHead(p, tip, {std::sin(from), -std::cos(from)}, 0.3f);
}

void next(const Pen& p) {
  p.box({-0.34f, -0.09f}, {0.08f, 0.09f}, 0.04f);
  p.fill({{0.02f, -0.3f}, {0.36f, 0}, {0.02f, 0.3f}});
}

void video(const Pen& p) {
  p.box({-0.38f, -0.22f}, {0.14f, 0.22f}, 0.07f);
  // The triangle's left corner lies at 0.1, inside the body that ends at 0.14, so the two parts
  // join.
  p.fill({{0.1f, 0}, {0.38f, -0.2f}, {0.38f, 0.2f}});
}

void clock(Batch& b, Vec2 c, float size, const PictureStyle& s) {
  const float r = size * 0.4f;
  const Color rimC = s.ink(palette::kIcon);
  shapes::fillCircle(b, c + Vec2{0, size * 0.03f}, r, toRgba8(s.keep(palette::kUiShadow)), size * 0.05f);
  shapes::fillCircle(b, c, r, toRgba8(rimC), 1.2f);
  // The smaller face over the full disc leaves a rim a fifth of the radius wide.
  shapes::fillCircle(b, c, r * 0.8f, toRgba8(s.keep(hexColor(0xffffff))), 1.2f);
  const Rgba8 dark = toRgba8(s.keep(hexColor(0x1f2a30)));
  // Angle 0 points right, so i = 0 is the three o'clock mark; steps of 30 degrees make every third
  // mark one of 3, 6, 9 and 12, drawn thicker.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * kPi / 6;
    const Vec2 d{std::cos(a), std::sin(a)};
    shapes::strokeLine(b, c + d * (r * 0.64f), c + d * (r * 0.72f), r * (i % 3 == 0 ? 0.07f : 0.04f), dark, 1.2f);
  }
  shapes::strokeLine(b, c, c + Vec2{0, -r * 0.5f}, r * 0.09f, dark, 1.2f);
  // The shorter hand points about 29 degrees below the right, so with the long one straight up the
  // clock shows four.
  shapes::strokeLine(b, c, c + Vec2{r * 0.36f, r * 0.2f}, r * 0.09f, dark, 1.2f);
  shapes::fillCircle(b, c, r * 0.08f, toRgba8(rimC), 1.2f);
  // The bell buttons on top.
  for (float side : {-1.0f, 1.0f}) {
    // The centres lie 0.7 radians (about 40 degrees) either side of the top and just outside the
    // rim, so each button overlaps it.
    const Vec2 k = c + Vec2{side * std::sin(0.7f), -std::cos(0.7f)} * (r * 1.08f);
    shapes::fillCircle(b, k, r * 0.16f, toRgba8(rimC), 1.2f);
  }
}

void key(Batch& b, Vec2 c, float size, const PictureStyle& s) {
  const float k = size;
  const Rgba8 gold = toRgba8(s.ink(palette::kGold)), dark = toRgba8(s.keep(palette::kGoldDark));
  // The whole dark key is drawn, a little lower, before any gold, so no dark part falls on a gold
  // one.
  for (int pass = 0; pass < 2; ++pass) {
    const Rgba8 col = pass == 0 ? dark : gold;
    const Vec2 o = pass == 0 ? Vec2{0, k * 0.03f} : Vec2{};
    shapes::strokeCircle(b, c + o + Vec2{-k * 0.22f, 0}, k * 0.14f, k * 0.08f, col, 1.2f);
    shapes::strokeLine(b, c + o + Vec2{-k * 0.08f, 0}, c + o + Vec2{k * 0.38f, 0}, k * 0.08f, col, 1.2f);
    shapes::strokeLine(b, c + o + Vec2{k * 0.3f, 0}, c + o + Vec2{k * 0.3f, k * 0.14f}, k * 0.07f, col, 1.2f);
    shapes::strokeLine(b, c + o + Vec2{k * 0.18f, 0}, c + o + Vec2{k * 0.18f, k * 0.11f}, k * 0.07f, col, 1.2f);
  }
}

// A white glove with a dark outline, its index finger out. In its own plane the finger points to
// local -y; `at` turns it where it should point.
void hand(Batch& b, const Affine2& at, const PictureStyle& s) {
  const float px = at.scale();
  struct Part {
    Vec2 min, max;
    float radius;
  };
  // The cuff must stay last: the fill loop picks its colour by position. Later parts also cover
  // earlier ones.
  constexpr std::array<Part, 6> kParts = {{
      {{-0.09f, -0.46f}, {0.09f, 0.02f}, 0.09f},   // index finger
      {{-0.2f, -0.06f}, {0.3f, 0.36f}, 0.13f},     // palm
      {{0.08f, -0.12f}, {0.22f, 0.08f}, 0.07f},    // middle finger, folded
      {{0.2f, -0.08f}, {0.33f, 0.1f}, 0.065f},     // ring finger, folded
      {{-0.32f, 0.0f}, {-0.12f, 0.16f}, 0.08f},    // thumb
      {{-0.14f, 0.3f}, {0.26f, 0.46f}, 0.05f},     // cuff
  }};
  const Rgba8 edge = toRgba8(s.keep(hexColor(0x3a2a1e))), glove = toRgba8(s.ink(hexColor(0xffffff)));
  const Rgba8 cuff = toRgba8(s.keep(hexColor(0x3d8fd9)));
  const float line = 0.05f * px;
  // All the outlines come before any fill, so the fills hide the edges inside the hand and one
  // line is left around the whole shape.
  for (const Part& p : kParts) {
    const std::vector<Vec2> outline = local::rect(at, p.min - Vec2{0.03f, 0.03f}, p.max + Vec2{0.03f, 0.03f},
                                                  p.radius + 0.03f);
    shapes::fillConvex(b, outline, edge, 1.2f);
  }
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    const Part& p = kParts[i];
    shapes::fillConvex(b, local::rect(at, p.min, p.max, p.radius), i + 1 == kParts.size() ? cuff : glove, 1.2f);
  }
  // Knuckle creases.
  shapes::strokeLine(b, at.apply({0.09f, 0.02f}), at.apply({0.09f, 0.14f}), line * 0.5f, edge, 1.2f);
  // Here the middle and ring fingers overlap in the same white, so without the crease nothing
  // would part them.
  shapes::strokeLine(b, at.apply({0.21f, 0.04f}), at.apply({0.21f, 0.15f}), line * 0.5f, edge, 1.2f);
}

constexpr std::array<std::string_view, 10> kGlyphs = {"icon-pause", "icon-play",  "icon-home",  "icon-retry",
                                                      "icon-next",  "icon-video", "icon-clock", "icon-key",
                                                      "hand",       "hand-right"};

}  // namespace

bool isGlyph(std::string_view name) {
  for (std::string_view n : kGlyphs)
    if (n == name) return true;
  return false;
}

void drawGlyph(Surface& surface, std::string_view name, shapes::Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  const Vec2 c = r.center();
  const float size = std::min(r.w, r.h);
  if (name == "icon-clock") return clock(b, c, size, s);
  if (name == "icon-key") return key(b, c, size, s);
  // Local -y becomes screen down by a flip, which keeps the thumb on the left; the hand below is a
  // quarter turn instead, which puts the thumb on top.
  if (name == "hand") return hand(b, Affine2{c, {size, 0}, {0, -size}}, s);        // finger down
  if (name == "hand-right") return hand(b, Affine2{c, {0, size}, {-size, 0}}, s);  // finger right
  const Rgba8 drop = toRgba8(s.keep(hexColor(0x000000, 0.25f))), ink = toRgba8(s.ink(palette::kIcon));
  // The dark pass must finish first, or a glyph's shadow would fall on its own white parts. At
  // size 100 it lies 3.5 pixels lower.
  for (int pass = 0; pass < 2; ++pass) {
    const Pen p{b, c + (pass == 0 ? Vec2{0, kGlyphDrop * size} : Vec2{}), size, pass == 0 ? drop : ink};
    if (name == "icon-pause") pause(p);
    else if (name == "icon-play") play(p);
    else if (name == "icon-home") home(p);
    else if (name == "icon-retry") retry(p);
    else if (name == "icon-next") next(p);
    else if (name == "icon-video") video(p);
  }
}

}  // namespace boltfall::art::level_pictures
