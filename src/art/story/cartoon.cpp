/*
 * Turns shapes given in a character's plane into output pixels and paints them, in two ways.
 * Grouped parts pass through add(), which fixes their points and shading colours and queues them
 * until ink() paints the whole queue; details such as spot(), line() and eye() go to the batch at
 * once. Points are mapped by the plane current at the call, so a later setPlane() leaves queued
 * parts where they are. Details meant to lie on a group have to come after its ink(), or the group
 * covers them.
 */
#include "art/story/cartoon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/board/emblems.h"
#include "platform/render/shapes.h"

namespace boltfall::art::cartoon {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How much lighter the top of a part is, and darker its bottom.
constexpr float kLight = 0.12f;
constexpr float kDark = 0.8f;

float len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
  // The added 0.5 makes the cast round instead of cut: 10 towards 20 at 0.25 gives 13. t has to
  // stay within 0..1, as ink() ensures, or the result may not fit a byte.
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

}  // namespace

// Blue is cut a little less than red and green, so the shade leans cool.
Color farSide(Color c) { return {c.r * 0.78f, c.g * 0.78f, c.b * 0.8f, c.a}; }

// px_ is read from the first plane and setPlane() does not refresh it, so widths, detail and size
// limits keep that scale; later planes should turn or shift, not resize.
Sketch::Sketch(Batch& batch, const Affine2& at, float inkPixels, Color ink, float alpha)
    : batch_(batch), at_(at), px_(at.scale()), inkPx_(std::max(1.0f, inkPixels)), ink_(ink), alpha_(alpha) {}

Rgba8 Sketch::color(Color c) const { return toRgba8(faded(c, alpha_)); }

std::vector<Vec2> Sketch::ellipsePoints(Vec2 center, Vec2 radii, float radians, int segments) const {
  std::vector<Vec2> out;
  out.reserve(static_cast<std::size_t>(segments));
  const float c = std::cos(radians), s = std::sin(radians);
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vec2 e{std::cos(a) * radii.x, std::sin(a) * radii.y};
    out.push_back(at_.apply({center.x + e.x * c - e.y * s, center.y + e.x * s + e.y * c}));
  }
  return out;
}

void Sketch::add(Kind kind, std::vector<Vec2> points, Color fill) {
  if (points.size() < 3) return;
  Part p;
  p.kind = kind;
  // Output y grows downwards, so the top of a part is its smallest y.
  float top = 1e30f, bottom = -1e30f;
  Vec2 sum;
  for (Vec2 q : points) {
    sum = sum + q;
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
  }
  p.center = sum * (1.0f / static_cast<float>(points.size()));
  // At least one pixel, since ink() divides by it and a flat part has no height.
  p.reach = std::max(1.0f, (bottom - top) / 2);
  p.points = std::move(points);
  const Color light = lerp(fill, Color{1, 1, 1, fill.a}, kLight);
  p.light = color(light);
  p.dark = color(shade(fill, kDark));
  parts_.push_back(std::move(p));
}

void Sketch::ellipse(Vec2 center, Vec2 radii, float radians, Color fill) {
  const float r = std::max(radii.x, radii.y) * px_;
  if (r < 0.3f) return;
  add(Kind::Round, ellipsePoints(center, radii, radians, shapes::segmentsFor(r)), fill);
}

void Sketch::limb(Vec2 a, Vec2 b, float width, Color fill) { taper(a, b, width, width, fill); }

void Sketch::taper(Vec2 a, Vec2 b, float widthA, float widthB, Color fill) {
  // taperPoints() divides by the length, so ends that meet become a single circle of the larger
  // width.
  if (len(b - a) < 1e-5f) {
    circle(a, std::max(widthA, widthB) / 2, fill);
    return;
  }
  add(Kind::Poly, taperPoints(a, b, widthA, widthB), fill);
}

void Sketch::sliver(Vec2 a, Vec2 b, float widthA, float widthB, Color fill) {
  if (len(b - a) < 1e-5f) return;
  shapes::fillConvex(batch_, taperPoints(a, b, widthA, widthB), color(fill), 1);
}

std::vector<Vec2> Sketch::taperPoints(Vec2 a, Vec2 b, float widthA, float widthB) const {
  const Vec2 d = b - a;
  const float l = len(d);
  const float ra = widthA / 2, rb = widthB / 2;
  const Vec2 u = d * (1 / l);
  const float angle = std::atan2(u.y, u.x);
  // Half a circle round each end, the sides straight between them.
  const int half = std::max(4, shapes::segmentsFor(std::max(ra, rb) * px_) / 2);
  std::vector<Vec2> pts;
  pts.reserve(static_cast<std::size_t>(2 * half + 2));
  // The two arcs run the same way round: b's from a quarter turn before the rod's direction to a
  // quarter turn after it, a's over the other half. Joining their ends gives the straight sides.
  for (int i = 0; i <= half; ++i) {
    const float t = angle - kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(half);
    pts.push_back(at_.apply(b + Vec2{std::cos(t), std::sin(t)} * rb));
  }
  for (int i = 0; i <= half; ++i) {
    const float t = angle + kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(half);
    pts.push_back(at_.apply(a + Vec2{std::cos(t), std::sin(t)} * ra));
  }
  return pts;
}

void Sketch::shape(std::span<const Vec2> convex, Color fill) {
  std::vector<Vec2> pts;
  pts.reserve(convex.size());
  for (Vec2 p : convex) pts.push_back(at_.apply(p));
  add(Kind::Poly, std::move(pts), fill);
}

void Sketch::box(Vec2 min, Vec2 max, float radius, Color fill, Vec2 pivot, float radians) {
  // Corners are rounded at output size, so their detail suits the pixels, and the points are then
  // scaled back, turned and mapped. The floor keeps 1 / s finite.
  const float s = std::max(px_, 1e-6f);
  const shapes::Rect r{min.x * s, min.y * s, (max.x - min.x) * s, (max.y - min.y) * s};
  std::vector<Vec2> pts = shapes::roundedRectPoints(r, radius * s);
  const float c = std::cos(radians), sn = std::sin(radians);
  for (Vec2& p : pts) {
    const Vec2 q = p * (1 / s) - pivot;
    p = at_.apply(pivot + Vec2{q.x * c - q.y * sn, q.x * sn + q.y * c});
  }
  add(Kind::Poly, std::move(pts), fill);
}

void Sketch::ink() {
  const Rgba8 inkColor = color(ink_);
  // All strokes go down before any fill, so where parts overlap the fills hide the lines between
  // them. The stroke is twice the ink width because the fill then covers its inner half.
  for (const Part& p : parts_) shapes::strokePolyline(batch_, p.points, true, 2 * inkPx_, inkColor, 1.2f);
  std::vector<Rgba8> colors;
  for (const Part& p : parts_) {
    colors.clear();
    for (Vec2 q : p.points) {
      // With the centre at y 100 and reach 20, a point at y 90 gives t 0.5 and a colour three
      // quarters of the way to light. The centre is the mean of the points, not the middle of the
      // height, so a lopsided part can pass 1 and needs the clamp.
      const float t = std::clamp((p.center.y - q.y) / p.reach, -1.0f, 1.0f);
      colors.push_back(mix(p.dark, p.light, (t + 1) / 2));
    }
    shapes::fillConvexShaded(batch_, p.points, colors, 1);
  }
  parts_.clear();
}

void Sketch::spot(Vec2 center, Vec2 radii, float radians, Color fill) {
  const float r = std::max(radii.x, radii.y) * px_;
  if (r < 0.3f) return;
  shapes::fillConvex(batch_, ellipsePoints(center, radii, radians, shapes::segmentsFor(r)), color(fill), 1);
}

void Sketch::line(std::span<const Vec2> points, float width, Color c, bool closed) {
  std::vector<Vec2> pts;
  pts.reserve(points.size());
  for (Vec2 p : points) pts.push_back(at_.apply(p));
  const float w = std::max(0.8f, width * px_);
  shapes::strokePolyline(batch_, pts, closed, w, color(c), 1);
  if (!closed && w > 2.5f && !pts.empty()) {
    shapes::fillCircle(batch_, pts.front(), w / 2, color(c), 1);
    shapes::fillCircle(batch_, pts.back(), w / 2, color(c), 1);
  }
}

void Sketch::polygon(std::span<const Vec2> convex, Color fill) {
  std::vector<Vec2> pts;
  pts.reserve(convex.size());
  for (Vec2 p : convex) pts.push_back(at_.apply(p));
  shapes::fillConvex(batch_, pts, color(fill), 1);
}

void Sketch::eye(Vec2 c, float r, float shut, float dizzy, float knocked, Vec2 look) {
  const Color dark = ink_;
  // The states exclude each other in this order: knocked hides shut, and shut hides dizzy.
  if (knocked > 0.5f) {
    const float k = r * 0.85f;
    const Vec2 a[2] = {c + Vec2{-k, -k}, c + Vec2{k, k}}, b[2] = {c + Vec2{-k, k}, c + Vec2{k, -k}};
    line(a, r * 0.45f, dark);
    line(b, r * 0.45f, dark);
    return;
  }
  if (shut > 0.6f) {
    // A closed eye: a curve like a smile.
    Vec2 pts[5];
    for (int i = 0; i < 5; ++i) {
      // The sweep from 1.1 to 1.9 half turns stays below the centre: the middle of the curve lies
      // at -0.4 r, its ends near the centre line.
      const float t = kPi * (1.1f + 0.8f * static_cast<float>(i) / 4);
      pts[i] = c + Vec2{std::cos(t) * r, std::sin(t) * r * 0.55f + r * 0.15f};
    }
    line(pts, r * 0.4f, dark);
    return;
  }
  // Narrows the eye from full height at shut 0 to 0.4 of it at 0.6, where the lid line takes over;
  // at 0.3 it is 0.7, and the glint goes.
  const float open = 1 - std::clamp(shut / 0.6f, 0.0f, 1.0f) * 0.6f;
  spot(c, {r, r * open}, 0, Color{1, 1, 1, 1});
  if (dizzy > 0.5f) {
    Vec2 pts[14];
    for (int i = 0; i < 14; ++i) {
      const float t = static_cast<float>(i) / 13;
      const float a = t * 4 * kPi;
      pts[i] = c + Vec2{std::cos(a), std::sin(a)} * (r * 0.85f * t);
    }
    line(pts, r * 0.22f, dark);
    return;
  }
  const Vec2 pupil = c + Vec2{look.x * r, look.y * r * open};
  spot(pupil, {r * 0.58f, r * 0.58f * open}, 0, dark);
  if (open > 0.7f) spot(pupil + Vec2{-r * 0.2f, r * 0.22f}, {r * 0.2f, r * 0.2f}, 0, Color{1, 1, 1, 0.95f});
}

void Sketch::star(Vec2 center, float radius, Color fill) {
  const float r = radius * px_;
  if (r < 0.8f) return;
  const Vec2 c = at_.apply(center);
  // Built in output pixels round the mapped centre, so the plane moves the star but does not tilt
  // or mirror it.
  const std::vector<Vec2> star = starPoints(c, r, 0.45f);
  shapes::fillFan(batch_, c, star, color(fill), color(fill));
  shapes::strokePolyline(batch_, star, true, std::max(1.0f, r * 0.16f), color(shade(fill, 0.6f)), 1);
}

void Sketch::stars(Vec2 center, Vec2 radii, float turn, float size) {
  const Color gold = hexColor(0xffd84a);
  for (int i = 0; i < 3; ++i) {
    // Three stars a third of a circle apart; turn 1 puts them back where turn 0 had them, so a
    // wrapping phase shows no jump.
    const float a = 2 * kPi * (turn + static_cast<float>(i) / 3);
    const Vec2 p = at_.apply(center + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    const float r = size * px_;
    if (r < 0.8f) continue;
    const std::vector<Vec2> star = starPoints(p, r, 0.45f);
    shapes::fillFan(batch_, p, star, color(gold), color(gold));
    shapes::strokePolyline(batch_, star, true, std::max(1.0f, r * 0.18f), color(shade(gold, 0.6f)), 1);
  }
}

}  // namespace boltfall::art::cartoon
