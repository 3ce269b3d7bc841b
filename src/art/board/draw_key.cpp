// A gold key lying on the board, tilted, with a shadow: a ring to hold it by, a shaft and two
// teeth.
#include <vector>

#include "art/board/board_painters.h"
#include "art/palette.h"
#include "platform/render/local_shapes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/surface.h"
#include "platform/scene/object.h"

namespace boltfall::art {
namespace {

// Local units. The key lies at a slant so it reads as a key at a glance.
constexpr float kTilt = 0.55f;  // radians, counter-clockwise
constexpr float kBowRadius = 0.125f;
constexpr float kBowWidth = 0.085f;
constexpr float kEdge = 0.022f;

// The key's outline pieces: each a convex polygon in the key's own frame (before the tilt).
struct Box {
  Vec2 min, max;
};
constexpr Box kShaft{{-0.08f, -0.035f}, {0.34f, 0.035f}};
constexpr Box kTeeth[2] = {{{0.2f, -0.13f}, {0.25f, -0.035f}}, {{0.285f, -0.1f}, {0.34f, -0.035f}}};
constexpr Vec2 kBow{-0.2f, 0};

Affine2 tilted(const Affine2& at) {
  const float c = std::cos(kTilt), s = std::sin(kTilt);
  // Local frame turned by the tilt, then shifted so the key is centred on its object.
  const Vec2 ax = at.ax * c + at.ay * s, ay = at.ay * c - at.ax * s;
  const Vec2 centre{0.07f, 0.02f};
  return {at.origin - ax * centre.x - ay * centre.y, ax, ay};
}

void keyShape(Batch& b, const Affine2& at, float grow, Rgba8 color) {
  shapes::strokePolyline(b, local::circle(at, kBow, kBowRadius), true, (kBowWidth + 2 * grow) * at.scale(), color, 1.2f);
  auto box = [&](Box r) {
    shapes::fillConvex(b, local::rect(at, {r.min.x - grow, r.min.y - grow}, {r.max.x + grow, r.max.y + grow}), color, 1.2f);
  };
  box(kShaft);
  for (Box t : kTeeth) box(t);
}

}  // namespace

void drawKey(WorldPaint& paint, const MeshRenderer& renderer, MeshPart) {
  const Object& o = renderer.gameObject();
  const Affine2 at = tilted(paint.view.placement(o));
  if (at.scale() < 1) return;
  Batch& b = paint.surface.batch();
  const float alpha = renderer.color.a;
  const Color gold = tintOr(renderer.color, palette::kGold);
  const bool natural = isPlainWhite(renderer.color);
  const Color dark = natural ? palette::kGoldDark : shade(gold, 0.6f);
  const Color light = natural ? palette::kGoldLight : lerp(gold, Color{1, 1, 1, 1}, 0.6f);

  const Affine2 cast = tilted(shadowPlacement(paint, o, 0.6f));
  const Vec2 box[4] = {{-0.38f, -0.25f}, {0.42f, -0.25f}, {0.42f, 0.25f}, {-0.38f, 0.25f}};
  const std::vector<Vec2> here = local::map(at, box), there = local::map(cast, box);
  const KeptDrawing kept(paint.surface, paint.keeper, renderer.instanceId(),
                         DrawKey().add(at).add(cast).add(renderer.color).value(), boundsOf({here, there}, 3));
  if (kept.skip()) return;
  keyShape(b, cast, kEdge, toRgba8(faded(palette::kShadow, alpha)));
  keyShape(b, at, kEdge, toRgba8(faded(dark, alpha)));
  keyShape(b, at, 0, toRgba8(faded(gold, alpha)));
  // Light along the top of the shaft and the bow.
  const Vec2 top[2] = {at.apply({-0.05f, 0.018f}), at.apply({0.32f, 0.018f})};
  shapes::strokePolyline(b, top, false, 0.018f * at.scale(), toRgba8(faded(light, alpha * 0.9f)), 1);
  shapes::strokePolyline(b, local::arc(at, kBow, kBowRadius + 0.015f, 0.6f, 2.6f), false, 0.02f * at.scale(),
                         toRgba8(faded(light, alpha * 0.9f)), 1);
}

}  // namespace boltfall::art
