// A circus cage and its door, drawn in perspective bar by bar: a red wagon floor, brass bars on
// red rails and corner posts, and a red roof.
//
// "cage", local units (scaled by the object): 2.4 wide (x from -1.2 to 1.2), 1.6 deep (z from
// -0.8, the front, which faces the camera, to 0.8) and 2 tall (floor at y 0, the object's
// origin, roof from 2 to 2.2). The front has a doorway from x -0.62 to 0.62, the full height of
// the bars, for the "cagedoor". The cage is drawn in two halves: its floor, back and sides before
// whatever stands inside, its front and roof after.
//
// "cagedoor": a barred leaf 1.24 wide and 1.9 tall that turns on its hinge, which is the
// object's origin. The leaf reaches from the hinge along local -x (to x -1.24) and up along +y,
// so a door placed at the doorway's right post (cage local (0.62, 0, -0.8), unturned) fills the
// doorway, and a turn of (0, -120, 0) swings it open towards the camera.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/palette.h"
#include "art/story/story_meshes.h"
#include "platform/render/kept_drawing.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"
#include "platform/render/world_shapes.h"
#include "platform/scene/object.h"

namespace boltfall::art {
namespace {

constexpr float kHalfW = 1.2f, kHalfD = 0.8f, kHeight = 2.0f, kDoorway = 0.62f;
constexpr float kBarGap = 0.24f;
// Widths in local units.
constexpr float kBar = 0.05f, kRail = 0.09f, kPost = 0.12f;
constexpr Color kInk = hexColor(0x2a1a1e);
constexpr Color kRed = hexColor(0xd0463a), kRedDark = hexColor(0x9c2f2a), kWood = hexColor(0xb97a44);
constexpr Color kGoldTrim = hexColor(0xf2c04a);

struct Painter {
  WorldPaint& paint;
  const Object& o;
  float alpha;
  float widthScale;  // local units to world units, across a bar

  Vec3 at(Vec3 local) const { return o.transformPoint(local); }

  // A rod from a to b (local), `width` local units thick, in `color` with an ink edge and,
  // for brass, a glint along its lit side.
  void rod(Vec3 a, Vec3 b, float width, Color color, bool shiny) const {
    Vec2 pa, pb;
    const Vec3 wa = at(a), wb = at(b);
    if (!projectSegment(paint.view, wa, wb, pa, pb)) return;
    const float px = paint.view.pixelsPerUnitAt((wa + wb) * 0.5f) * width * widthScale;
    if (px <= 0) return;
    // Square ends: rails and posts cover them (round ones would cost more than the bar).
    Batch& batch = paint.surface.batch();
    const Vec2 line[2] = {pa, pb};
    shapes::strokePolyline(batch, line, false, px + 2.4f, toRgba8(faded(kInk, alpha)), 1);
    shapes::strokePolyline(batch, line, false, px, toRgba8(faded(color, alpha)), 1);
    if (shiny && px > 2.5f) {
      const Vec2 shift{-px * 0.2f, 0};
      const Vec2 glint[2] = {pa + shift, pb + shift};
      shapes::strokePolyline(batch, glint, false, px * 0.3f, toRgba8(faded(palette::kBrassLight, alpha * 0.85f)), 1);
    }
  }

  // A flat face (local corners in order), filled, edged in ink; only when it faces the camera
  // (its corners wind counter-clockwise seen from outside).
  void face(std::initializer_list<Vec3> corners, Color top, Color bottom, bool oneSided = true) const {
    std::vector<Vec3> w;
    for (Vec3 c : corners) w.push_back(at(c));
    if (w.size() < 3) return;
    if (oneSided) {
      const Vec3 n = (w[1] - w[0]).cross(w[2] - w[0]);
      if (n.dot(paint.view.eye() - w[0]) <= 0) return;
    }
    const std::vector<Vec2> p = projectPolygon(paint.view, w);
    if (p.size() < 3) return;
    float y0 = 1e30f, y1 = -1e30f;
    for (Vec2 q : p) {
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    std::vector<Rgba8> colors;
    for (Vec2 q : p) colors.push_back(toRgba8(faded(lerp(top, bottom, (q.y - y0) / std::max(1.0f, y1 - y0)), alpha)));
    Batch& batch = paint.surface.batch();
    shapes::strokePolyline(batch, p, true, 2.4f, toRgba8(faded(kInk, alpha)), 1);
    shapes::fillConvexShaded(batch, p, colors, 1);
  }

  // A box from lo to hi, its faces that look at the camera.
  void box(Vec3 lo, Vec3 hi, Color top, Color side) const {
    const Color sideLow = shade(side, 0.8f);
    face({{lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}}, top, shade(top, 0.92f));
    face({{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}}, sideLow, sideLow);
    face({{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}}, side, sideLow);
    face({{hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}}, side, sideLow);
    face({{lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}}, shade(side, 0.9f), sideLow);
    face({{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}, shade(side, 0.9f), sideLow);
  }

  // Bars across a wall from `from` to `to` (floor level, local), skipping [skipLo, skipHi] of
  // the way along.
  void bars(Vec3 from, Vec3 to, float skipLo = 2, float skipHi = 2) const {
    const Vec3 d = to - from;
    const float len = d.length();
    const int n = std::max(1, static_cast<int>(std::round(len / kBarGap)));
    for (int i = 1; i < n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n);
      if (t > skipLo && t < skipHi) continue;
      const Vec3 p = from + d * t;
      rod(p + Vec3{0, 0.05f, 0}, p + Vec3{0, kHeight - 0.05f, 0}, kBar, palette::kBrassFace, true);
    }
  }

  // The rails top and bottom of a wall, and its corner posts.
  void frame(Vec3 from, Vec3 to, bool posts) const {
    rod(from + Vec3{0, 0.08f, 0}, to + Vec3{0, 0.08f, 0}, kRail, kRed, false);
    rod(from + Vec3{0, kHeight - 0.08f, 0}, to + Vec3{0, kHeight - 0.08f, 0}, kRail, kRed, false);
    if (!posts) return;
    rod(from, from + Vec3{0, kHeight, 0}, kPost, kRed, false);
    rod(to, to + Vec3{0, kHeight, 0}, kPost, kRed, false);
  }
};

float acrossScale(const Object& o) {
  const Vec3 s = o.lossyScale();
  return (std::fabs(s.x) + std::fabs(s.z)) * 0.5f;
}

}  // namespace

void drawCage(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part) {
  const Object& o = renderer.gameObject();
  const Painter p{paint, o, renderer.color.a, acrossScale(o)};
  if (paint.view.pixelsPerUnitAt(o.position()) * p.widthScale < 1) return;
  const Vec3 fl{-kHalfW, 0, -kHalfD}, fr{kHalfW, 0, -kHalfD}, bl{-kHalfW, 0, kHalfD}, br{kHalfW, 0, kHalfD};
  // Kept while it stands still: the key follows its corners on the output.
  const Vec3 corners[4] = {p.at({-1.4f, -0.3f, -1}), p.at({1.4f, 2.4f, -1}), p.at({-1.4f, 2.4f, 1}), p.at({1.4f, -0.3f, 1})};
  std::vector<Vec2> reach;
  DrawKey key;
  key.add(std::uint64_t{part == MeshPart::Front ? 2u : 1u}).add(renderer.color);
  for (Vec3 c : corners) {
    const Vec3 s = paint.view.project(c);
    reach.push_back({s.x, s.y});
    key.add(s);
  }
  for (Vec3 c : {p.at({-1.4f, 2.4f, -1}), p.at({1.4f, -0.3f, -1}), p.at({-1.4f, -0.3f, 1}), p.at({1.4f, 2.4f, 1})}) {
    const Vec3 s = paint.view.project(c);
    reach.push_back({s.x, s.y});
  }
  // The halves are kept apart: the front under the renderer's id with its top bit set (ids are
  // counted up from 1, so no other thing has it).
  const std::uint64_t id = renderer.instanceId() | (part == MeshPart::Front ? 1ull << 63 : 0);
  const KeptDrawing kept(paint.surface, paint.keeper, id, key.value(), boundsOf({reach}, 8));
  if (kept.skip()) return;

  if (part != MeshPart::Front) {
    // The wagon's floor, then the back wall and the sides.
    p.box({-kHalfW - 0.1f, -0.28f, -kHalfD - 0.1f}, {kHalfW + 0.1f, 0, kHalfD + 0.1f}, kWood, kRed);
    p.rod({-kHalfW - 0.1f, -0.14f, -kHalfD - 0.1f}, {kHalfW + 0.1f, -0.14f, -kHalfD - 0.1f}, 0.03f, kGoldTrim, false);
    p.bars(bl, br);
    p.frame(bl, br, true);
    p.bars(bl, fl);
    p.frame(bl, fl, false);
    p.bars(br, fr);
    p.frame(br, fr, false);
  }
  if (part != MeshPart::Back) {
    // The front, with its doorway, and the roof over everything.
    const float lo = (kHalfW - kDoorway) / (2 * kHalfW), hi = (kHalfW + kDoorway) / (2 * kHalfW);
    p.bars(fl, fr, lo - 0.01f, hi + 0.01f);
    const Vec3 dl{-kDoorway, 0, -kHalfD}, dr{kDoorway, 0, -kHalfD};
    p.rod(fl + Vec3{0, 0.08f, 0}, dl + Vec3{0, 0.08f, 0}, kRail, kRed, false);
    p.rod(dr + Vec3{0, 0.08f, 0}, fr + Vec3{0, 0.08f, 0}, kRail, kRed, false);
    p.rod(fl + Vec3{0, kHeight - 0.08f, 0}, fr + Vec3{0, kHeight - 0.08f, 0}, kRail, kRed, false);
    for (Vec3 post : {fl, fr, dl, dr}) p.rod(post, post + Vec3{0, kHeight, 0}, kPost, kRed, false);
    p.box({-kHalfW - 0.15f, kHeight, -kHalfD - 0.15f}, {kHalfW + 0.15f, kHeight + 0.2f, kHalfD + 0.15f}, kRedDark, kRed);
    p.rod({-kHalfW - 0.15f, kHeight + 0.1f, -kHalfD - 0.15f}, {kHalfW + 0.15f, kHeight + 0.1f, -kHalfD - 0.15f}, 0.035f,
          kGoldTrim, false);
  }
}

void drawCageDoor(WorldPaint& paint, const MeshRenderer& renderer, MeshPart /*part*/) {
  const Object& o = renderer.gameObject();
  const Painter p{paint, o, renderer.color.a, acrossScale(o)};
  if (paint.view.pixelsPerUnitAt(o.position()) * p.widthScale < 1) return;
  constexpr float kW = 2 * kDoorway, kTop = 1.9f;
  std::vector<Vec2> reach;
  DrawKey key;
  key.add(renderer.color);
  for (Vec3 c : {Vec3{0.1f, -0.1f, 0}, Vec3{-kW - 0.1f, -0.1f, 0}, Vec3{-kW - 0.1f, kTop + 0.1f, 0}, Vec3{0.1f, kTop + 0.1f, 0}}) {
    const Vec3 s = paint.view.project(p.at(c));
    reach.push_back({s.x, s.y});
    key.add(s);
  }
  const KeptDrawing kept(paint.surface, paint.keeper, renderer.instanceId(), key.value(), boundsOf({reach}, 8));
  if (kept.skip()) return;
  for (int i = 1; i < 6; ++i) {
    const float x = -kW * static_cast<float>(i) / 6;
    p.rod({x, 0.1f, 0}, {x, kTop - 0.1f, 0}, kBar, palette::kBrassFace, true);
  }
  const Vec3 a{0, 0.04f, 0}, b{-kW, 0.04f, 0}, c{-kW, kTop, 0}, d{0, kTop, 0};
  p.rod(a, b, kRail, kRed, false);
  p.rod(d, c, kRail, kRed, false);
  p.rod({0, kTop * 0.5f, 0}, {-kW, kTop * 0.5f, 0}, kRail * 0.8f, kRed, false);
  p.rod(a, d, kPost * 0.8f, kRed, false);
  p.rod(b, c, kPost * 0.8f, kRed, false);
  // The lock on the free edge, and the hinges.
  p.face({{-kW + 0.05f, kTop * 0.5f - 0.14f, -0.03f}, {-kW + 0.05f, kTop * 0.5f + 0.14f, -0.03f},
          {-kW + 0.27f, kTop * 0.5f + 0.14f, -0.03f}, {-kW + 0.27f, kTop * 0.5f - 0.14f, -0.03f}},
         palette::kGold, palette::kGoldDark, false);
  for (float y : {0.3f, kTop - 0.3f}) p.rod({0.02f, y - 0.1f, 0}, {0.02f, y + 0.1f, 0}, 0.1f, kRedDark, false);
}

}  // namespace boltfall::art
