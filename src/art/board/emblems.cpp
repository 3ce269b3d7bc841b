/*
 * Builds each emblem from stacked fills, where every layer leaves a sliver of the one below
 * uncovered; the rims, lips and highlights come from that order alone. The coin and the bolt head
 * share one lit disc and work in output pixels with y down. The padlock is laid out in local units
 * with y up, and the caller's placement turns it over.
 */
#include "art/board/emblems.h"

#include <algorithm>
#include <cmath>

#include "art/palette.h"
#include "platform/render/local_shapes.h"
#include "platform/render/shapes.h"
#include "platform/render/surface.h"

namespace boltfall::art {
namespace {

constexpr float kPi = 3.14159265f;

// A disc lit from the top-left: the light colour shows as a crescent along the upper-left edge,
// round a face of the base colour (crisp discs only: soft ones cost far more to fill).
void litDisc(Surface& s, Vec2 c, float r, Color base, Color light, float alpha) {
  // An inner radius of 0 makes the ring a full disc.
  s.ring(c, r, 0, toRgba8(faded(light, alpha)), 1.2f);
  // The shift is about 0.078 r long, so the smaller disc reaches 0.978 r at the lower right and
  // stays inside the light one, while about 0.18 r of light shows at the upper left.
  s.ring(c + Vec2{0.05f * r, 0.06f * r}, r * 0.9f, 0, toRgba8(faded(base, alpha)), 1.2f + r * 0.1f);
}

}  // namespace

std::vector<Vec2> starPoints(Vec2 center, float radius, float inner) {
  std::vector<Vec2> out;
  out.reserve(10);
  for (int i = 0; i < 10; ++i) {
    // With y down, -90 degrees points straight up; each step adds 36 degrees, so the second tip (i
    // = 2) is at -18 degrees.
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float k = i % 2 == 0 ? radius : radius * inner;
    out.push_back({center.x + std::cos(a) * k, center.y + std::sin(a) * k});
  }
  return out;
}

void drawCoinFace(Surface& s, Vec2 c, float r, Color gold, float alpha) {
  const Color dark = shade(gold, 0.62f), light = lerp(gold, Color{1, 1, 1, 1}, 0.55f);
  s.ring(c, r, 0, toRgba8(faded(dark, alpha)), 1.2f);
  litDisc(s, c, r * 0.86f, shade(gold, 0.95f), light, alpha);
  // The groove stays at least a pixel wide: r = 20 gives 1.4 pixels, centred 13.2 from the middle.
  const float w = std::max(1.0f, r * 0.07f);
  s.ring(c, r * 0.66f + w / 2, r * 0.66f - w / 2, toRgba8(faded(dark, alpha * 0.55f)), 1);
  const float star = r * 0.42f;
  // Below a radius of about 4.8 pixels the star would be a smudge, so the coin ends with its
  // groove.
  if (star < 2) return;
  Batch& b = s.batch();
  const Vec2 lip = c + Vec2{0, std::max(1.0f, star * 0.1f)};
  // A star is not convex, so it is filled as a fan from its own centre, from which every corner is
  // visible. The light copy sits lower and goes first, leaving a lip under the dark one.
  shapes::fillFan(b, lip, starPoints(lip, star), toRgba8(faded(light, alpha)), toRgba8(faded(light, alpha)));
  shapes::fillFan(b, c, starPoints(c, star), toRgba8(faded(dark, alpha * 0.85f)), toRgba8(faded(dark, alpha * 0.85f)));
}

void drawPadlock(Surface& surface, const Affine2& at, Color body, float alpha) {
  Batch& b = surface.batch();
  constexpr Vec2 kMin{-0.27f, -0.3f}, kMax{0.27f, 0.06f};
  constexpr float kCorner = 0.07f, kShackleR = 0.16f, kShackleW = 0.075f;
  const float s = at.scale();
  // The shackle: a dark edge, steel, and a lighter core.
  std::vector<Vec2> path = {at.apply({kShackleR, 0.01f})};
  // The half circle runs from the right over the top to the left, joining two legs that end at y
  // 0.01, under the body's top of 0.06, where the body hides their ends.
  const std::vector<Vec2> bend = local::arc(at, {0, 0.09f}, kShackleR, 0, kPi);
  path.insert(path.end(), bend.begin(), bend.end());
  path.push_back(at.apply({-kShackleR, 0.01f}));
  shapes::strokePolyline(b, path, false, (kShackleW + 0.03f) * s, toRgba8(faded(palette::kSteelDark, alpha)), 1.2f);
  shapes::strokePolyline(b, path, false, kShackleW * s, toRgba8(faded(palette::kLockShackle, alpha)), 1.2f);
  shapes::strokePolyline(b, path, false, kShackleW * 0.35f * s, toRgba8(faded(Color{1, 1, 1, 0.5f}, alpha)), 1);
  // The body: an edge, then the face lighter at the top.
  shapes::fillConvex(b, local::rect(at, kMin - Vec2{0.02f, 0.02f}, kMax + Vec2{0.02f, 0.02f}, kCorner + 0.02f),
                     toRgba8(faded(shade(body, 0.55f), alpha)), 1.2f);
  const std::vector<Vec2> face = local::rect(at, kMin, kMax, kCorner);
  const float top = at.apply(kMax).y, bottom = at.apply(kMin).y;
  std::vector<Rgba8> lit;
  lit.reserve(face.size());
  for (Vec2 p : face) {
    // Measured from the smaller output y, so the light end is uppermost on screen however the
    // placement is flipped; the floor of 1 avoids dividing by zero on a flat face. Brightness runs
    // from 1.25 down to 0.85.
    const float t = std::clamp((p.y - std::min(top, bottom)) / std::max(1.0f, std::fabs(bottom - top)), 0.0f, 1.0f);
    lit.push_back(toRgba8(faded(shade(body, 1.25f - 0.4f * t), alpha)));
  }
  shapes::fillConvexShaded(b, face, lit, 1.2f);
  // The keyhole.
  const Rgba8 hole = toRgba8(faded(shade(body, 0.25f), alpha));
  shapes::fillConvex(b, local::circle(at, {0, -0.09f}, 0.05f), hole, 1);
  const Vec2 slot[4] = {{-0.022f, -0.1f}, {0.022f, -0.1f}, {0.035f, -0.22f}, {-0.035f, -0.22f}};
  shapes::fillConvex(b, local::map(at, slot), hole, 1);
}

void drawBoltHead(Surface& s, Vec2 c, float r, float angle, Color tint, float alpha) {
  const bool natural = isPlainWhite(tint);
  const Color base = natural ? palette::kBrassFace : tint;
  const Color rim = natural ? palette::kBrassRim : shade(base, 0.5f);
  const Color light = natural ? palette::kBrassLight : lerp(base, Color{1, 1, 1, 1}, 0.6f);
  const Color slot = natural ? palette::kBrassSlot : shade(base, 0.3f);
  s.ring(c, r, 0, toRgba8(faded(rim, alpha)), 1.2f);
  litDisc(s, c, r * 0.84f, base, light, alpha);
  // The cross slot, each bar with a lit lower lip.
  Batch& b = s.batch();
  const Affine2 head{c, {r, 0}, {0, r}};  // y down, radius units
  // Each lip is drawn before its slot and 0.06 radii lower, so only a thin edge of it stays
  // visible.
  for (float turn : {0.0f, kPi / 2}) {
    const float a = angle + turn;
    shapes::fillConvex(b, local::bar(head, {0, 0.06f}, 1.3f, 0.25f, a), toRgba8(faded(light, alpha * 0.7f)), 0);
    shapes::fillConvex(b, local::bar(head, {0, 0}, 1.3f, 0.25f, a), toRgba8(faded(slot, alpha)), 1);
  }
  // A small sheen where the light catches the face.
  const float sheen = r * 0.09f;
  s.ring(c + Vec2{-0.4f * r, -0.42f * r}, sheen, 0, toRgba8(faded(Color{1, 1, 1, 0.7f}, alpha)), 1.5f);
}

}  // namespace boltfall::art
