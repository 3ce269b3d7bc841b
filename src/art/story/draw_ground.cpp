// The floor of the story stage: a patch of grass with rounded corners lying on the object's
// local x-z plane (its top at the object's origin, centred on it), standing on a band of earth
// like a little island, sprinkled with tufts and flowers. At scale 1 it is 12 units wide (x), 8
// deep (z) and its earth 0.45 thick; the object's scale stretches each of these.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/story/story_meshes.h"
#include "platform/render/gradient_bands.h"
#include "platform/render/kept_drawing.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"
#include "platform/render/world_shapes.h"
#include "platform/scene/object.h"

namespace boltfall::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Units at scale 1.
constexpr float kWidth = 12, kDepth = 8, kEarth = 0.45f;
// Tufts per square unit, and at most this many.
constexpr float kTuftsPerArea = 0.7f;
constexpr int kMostTufts = 100;

constexpr Color kGrassFar = hexColor(0x6fb24e), kGrassNear = hexColor(0x9ad35e);
constexpr Color kGrassEdge = hexColor(0x3f7d32), kGrassLip = hexColor(0xb6e27a);
constexpr Color kEarthTop = hexColor(0xa8713f), kEarthBottom = hexColor(0x6e4526), kEarthInk = hexColor(0x3e2716);

// The same scatter every frame.
struct Scatter {
  std::uint32_t s;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xffffff) / static_cast<float>(0xffffff);
  }
};

Rgba8 mix(Color a, Color b, float t, float alpha) { return toRgba8(faded(lerp(a, b, std::clamp(t, 0.0f, 1.0f)), alpha)); }

}  // namespace

void drawGround(WorldPaint& paint, const MeshRenderer& renderer, MeshPart /*part*/) {
  const Object& o = renderer.gameObject();
  const Vec3 scale = o.lossyScale();
  const float w = kWidth * std::fabs(scale.x), d = kDepth * std::fabs(scale.z), thick = kEarth * std::fabs(scale.y);
  if (w <= 0 || d <= 0) return;
  const Quat turn = o.rotation();
  const Vec3 origin = o.position();
  auto world = [&](float x, float y, float z) { return origin + turn.rotate({x, y, z}); };

  // The outline in world units: a rectangle with round corners.
  const float corner = std::min(w, d) * 0.22f;
  std::vector<Vec2> flat;
  const int perCorner = 6;
  const Vec2 centres[4] = {{w / 2 - corner, d / 2 - corner}, {-w / 2 + corner, d / 2 - corner},
                           {-w / 2 + corner, -d / 2 + corner}, {w / 2 - corner, -d / 2 + corner}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= perCorner; ++i) {
      const float a = kPi / 2 * (static_cast<float>(c) + static_cast<float>(i) / perCorner);
      flat.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * corner);
    }
  auto ring = [&](float y) {
    std::vector<Vec3> pts;
    pts.reserve(flat.size());
    for (Vec2 p : flat) pts.push_back(world(p.x, y, p.y));
    return projectPolygon(paint.view, pts);
  };
  const std::vector<Vec2> top = ring(0), bottom = ring(-thick);
  if (top.size() < 3) return;
  const float alpha = renderer.color.a;
  const Color tint = isPlainWhite(renderer.color) ? Color{} : renderer.color;
  const Color far = multiply(kGrassFar, tint), near = multiply(kGrassNear, tint);

  const KeptDrawing kept(paint.surface, paint.keeper, renderer.instanceId(),
                         DrawKey().add(top.front()).add(top[top.size() / 2]).add(bottom.front())
                             .add(paint.view.project(origin)).add(renderer.color).value(),
                         boundsOf({top, bottom}, 4));
  if (kept.skip()) return;
  Batch& b = paint.surface.batch();

  // The earth below, in two bands, then the grass on top.
  // Only the sides of the earth that face the camera: filling all of it under the grass would
  // cost as much again as the grass.
  if (bottom.size() >= 3) shapes::strokePolyline(b, bottom, true, 3, toRgba8(faded(kEarthInk, alpha)), 1.2f);
  const Vec3 eye = paint.view.eye();
  for (std::size_t i = 0; i < flat.size(); ++i) {
    const Vec2 p = flat[i], q = flat[(i + 1) % flat.size()];
    const Vec3 a = world(p.x, 0, p.y), c = world(q.x, 0, q.y);
    const Vec3 outward = turn.rotate({q.y - p.y, 0, p.x - q.x});
    if (outward.dot(eye - a) <= 0) continue;
    for (int band = 0; band < 2; ++band) {
      const float y0 = band == 0 ? 0 : -thick * 0.4f, y1 = band == 0 ? -thick * 0.4f : -thick;
      const Vec3 side[4] = {a + turn.rotate({0, y0, 0}), c + turn.rotate({0, y0, 0}), c + turn.rotate({0, y1, 0}),
                            a + turn.rotate({0, y1, 0})};
      const std::vector<Vec2> face = projectPolygon(paint.view, side);
      if (face.size() >= 3) shapes::fillConvex(b, face, toRgba8(faded(band == 0 ? kEarthTop : kEarthBottom, alpha)), 0);
    }
  }
  shapes::strokePolyline(b, top, true, 3, toRgba8(faded(kGrassEdge, alpha)), 1.2f);
  shapes::fillConvexBands(b, top, mix(far, near, 0, alpha), mix(far, near, 1, alpha), 5);
  // A light lip along the grass's edge.
  std::vector<Vec2> lip;
  const Vec2 mid = [&] {
    Vec2 s;
    for (Vec2 p : top) s = s + p;
    return s * (1.0f / static_cast<float>(top.size()));
  }();
  for (Vec2 p : top) lip.push_back(mid + (p - mid) * 0.985f);
  shapes::strokePolyline(b, lip, true, 2, toRgba8(faded(kGrassLip, alpha * 0.7f)), 1.5f);

  // Tufts of grass and a few flowers, the same every frame, sized by their distance.
  Scatter rnd{0x2545f491u ^ static_cast<std::uint32_t>(renderer.instanceId() * 2654435761u)};
  const int tufts = std::min(kMostTufts, static_cast<int>(w * d * kTuftsPerArea));
  const Color petals[3] = {hexColor(0xffffff), hexColor(0xffd84a), hexColor(0xff8fb1)};
  for (int i = 0; i < tufts; ++i) {
    const float x = (rnd.next() - 0.5f) * (w - corner), z = (rnd.next() - 0.5f) * (d - corner);
    const float kind = rnd.next(), size = 0.1f + 0.08f * rnd.next();
    const Vec3 at = world(x, 0, z);
    const float px = paint.view.pixelsPerUnitAt(at);
    if (px * size < 1.5f) continue;
    const Vec3 s = paint.view.project(at);
    const Vec2 foot{s.x, s.y};
    const float h = size * px;
    if (kind < 0.82f) {
      // Three blades in one stroke: up to a tip and back down to the foot each time.
      const Vec2 blades[5] = {foot + Vec2{-h * 0.45f, -h * 0.7f}, foot, foot + Vec2{h * 0.05f, -h}, foot + Vec2{h * 0.04f, 0},
                              foot + Vec2{h * 0.45f, -h * 0.7f}};
      shapes::strokePolyline(b, blades, false, std::max(1.0f, h * 0.16f), mix(kGrassEdge, far, 0.3f, alpha), 1);
    } else {
      const Rgba8 stem = mix(kGrassEdge, far, 0.2f, alpha);
      const Vec2 head = foot + Vec2{0, -h * 1.2f};
      const Vec2 line[2] = {foot, head};
      shapes::strokePolyline(b, line, false, std::max(1.0f, h * 0.12f), stem, 1);
      const Rgba8 petal = toRgba8(faded(petals[static_cast<int>(rnd.next() * 2.99f)], alpha));
      for (int k = 0; k < 5; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / 5;
        shapes::fillCircle(b, head + Vec2{std::cos(a), std::sin(a)} * (h * 0.28f), h * 0.2f, petal, 1);
      }
      shapes::fillCircle(b, head, h * 0.16f, toRgba8(faded(hexColor(0xf5a623), alpha)), 1);
    }
  }
}

}  // namespace boltfall::art
