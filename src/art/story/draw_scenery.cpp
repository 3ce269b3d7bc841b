// The scenery of the story stage, flat pictures facing the camera:
// - "backdrop-hills": the sky far behind the stage with the sun and clouds, and three rows of
//   rolling hills with round trees on them. It lies in the object's local x-y plane, 40 units
//   wide and 22 tall at scale 1: from 20 units left of the origin to 20 right, from 8 below it
//   (the nearest hills reach down well past the horizon, to meet the ground) to 14 above; the
//   hills' foot is about 1 unit above the origin.
// - "tree": a round leafy tree on a trunk, 3 units tall, its foot on the object's origin.
// - "bush": a low round bush with a few flowers, 0.9 units tall.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/story/billboard.h"
#include "art/story/cartoon.h"
#include "art/story/story_meshes.h"
#include "platform/render/gradient_bands.h"
#include "platform/render/kept_drawing.h"
#include "platform/render/local_shapes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"
#include "platform/scene/object.h"

namespace boltfall::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kInk = hexColor(0x2a3a2a);

// The backdrop's extent, local units.
constexpr float kHalfWidth = 20, kBottom = -8, kTop = 14;

// The rows of hills far to near: the middle of their ridge and how far it rises and falls.
struct Row {
  float base, height, phase;
};
constexpr Row kFar{4.2f, 1.6f, 0.4f}, kMiddle{2.4f, 1.2f, 2.1f}, kNear{0.9f, 0.8f, 4.4f};
// Each row need reach down only to the lowest ridge of the row in front, and the sky to the
// lowest of the far row.
constexpr float kFarFoot = kFar.base - kFar.height + 0.05f;
constexpr float kMiddleFoot = kMiddle.base - kMiddle.height + 0.05f;
constexpr float kNearFoot = kNear.base - kNear.height + 0.05f;

Rgba8 rgba(Color c, float alpha) { return toRgba8(faded(c, alpha)); }

// The height of a row of hills at `x`: rolling, never repeating within the backdrop.
float ridgeAt(float x, float base, float height, float phase) {
  return base + height * (0.55f * std::sin(x * 0.23f + phase) + 0.3f * std::sin(x * 0.51f + phase * 2.3f) +
                          0.15f * std::sin(x * 1.1f + phase * 0.7f));
}

// A row of hills: a band from `foot` up to a wavy top (the row in front covers below its foot).
void hillRow(Batch& b, const Affine2& at, float base, float height, float phase, float foot, Color top, float alpha) {
  constexpr int kSteps = 48;
  std::vector<Vec2> ridge;
  ridge.reserve(kSteps + 1);
  for (int i = 0; i <= kSteps; ++i) {
    const float x = -kHalfWidth + 2 * kHalfWidth * static_cast<float>(i) / kSteps;
    ridge.push_back({x, ridgeAt(x, base, height, phase)});
  }
  // One flat colour: a gradient across so large an area costs far more to fill.
  const Rgba8 cTop = rgba(top, alpha);
  for (int i = 0; i < kSteps; ++i) {
    const int v0 = b.vertex(at.apply(ridge[i]), cTop), v1 = b.vertex(at.apply(ridge[i + 1]), cTop);
    const int v2 = b.vertex(at.apply({ridge[i + 1].x, foot}), cTop), v3 = b.vertex(at.apply({ridge[i].x, foot}), cTop);
    b.quad(v0, v1, v2, v3);
  }
  // The ridge's edge, smoothed, with a lighter rim where the sun catches it.
  const std::vector<Vec2> edge = local::map(at, ridge);
  shapes::strokePolyline(b, edge, false, 2.0f, cTop, 1.2f);
  std::vector<Vec2> rim = ridge;
  for (Vec2& p : rim) p.y -= 0.06f;
  shapes::strokePolyline(b, local::map(at, rim), false, std::max(1.0f, 0.08f * at.scale()),
                         rgba(lerp(top, Color{1, 1, 1, 1}, 0.25f), alpha * 0.7f), 1.5f);
}

void cloud(Batch& b, const Affine2& at, Vec2 c, float size, float alpha) {
  const float px = at.scale();
  const Rgba8 shadow = rgba(hexColor(0xc9e4f2), alpha), white = rgba(hexColor(0xffffff), alpha);
  const Vec2 puffs[5] = {{-1.0f, 0.0f}, {-0.4f, 0.45f}, {0.3f, 0.6f}, {0.95f, 0.2f}, {0.0f, 0.05f}};
  const float radii[5] = {0.55f, 0.7f, 0.8f, 0.55f, 0.7f};
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 5; ++i) {
      const Vec2 p = at.apply(c + puffs[i] * size + Vec2{0, pass == 0 ? -0.12f * size : 0});
      shapes::fillCircle(b, p, radii[i] * size * px, pass == 0 ? shadow : white, 1.2f);
    }
}

}  // namespace

void drawHills(WorldPaint& paint, const MeshRenderer& renderer, MeshPart /*part*/) {
  const Object& o = renderer.gameObject();
  if (!paint.view.visible(paint.view.project(o.position()).z)) return;
  const Affine2 at = paint.view.placement(o);
  if (at.scale() <= 0) return;
  const float alpha = renderer.color.a;
  const Vec2 box[4] = {at.apply({-kHalfWidth, kBottom}), at.apply({kHalfWidth, kBottom}), at.apply({kHalfWidth, kTop}),
                       at.apply({-kHalfWidth, kTop})};
  const KeptDrawing kept(paint.surface, paint.keeper, renderer.instanceId(), DrawKey().add(at).add(renderer.color).value(),
                         boundsOf({box}, 2));
  if (kept.skip()) return;
  Batch& b = paint.surface.batch();

  // The sky, pale at the horizon.
  const Rgba8 high = rgba(hexColor(0x5fb6ec), alpha), low = rgba(hexColor(0xd7f0f6), alpha);
  // Only down to where the far hills cover it.
  const Vec2 sky[4] = {box[3], box[2], at.apply({kHalfWidth, kFarFoot}), at.apply({-kHalfWidth, kFarFoot})};
  shapes::fillConvexBands(b, sky, high, low, 4);

  // The sun with its glow, and clouds.
  const Vec2 sun = at.apply({9, 10.5f});
  const float sunR = 1.3f * at.scale();
  paint.surface.ring(sun, sunR * 2.2f, 0, rgba(hexColor(0xfff6c8, 0.35f), alpha), sunR * 1.4f);
  paint.surface.ring(sun, sunR, 0, rgba(hexColor(0xffe066), alpha), 1.5f);
  paint.surface.ring(sun, sunR * 0.78f, 0, rgba(hexColor(0xfff3a8), alpha), sunR * 0.4f);
  cloud(b, at, {-11, 10}, 1.3f, alpha);
  cloud(b, at, {-3, 12}, 0.9f, alpha);
  cloud(b, at, {15, 8.5f}, 1.1f, alpha);

  // Three rows of hills, far to near, with a few round trees on the middle one.
  hillRow(b, at, kFar.base, kFar.height, kFar.phase, kMiddleFoot, hexColor(0xa3d4b4), alpha);
  hillRow(b, at, kMiddle.base, kMiddle.height, kMiddle.phase, kNearFoot, hexColor(0x80c26a), alpha);
  for (int i = 0; i < 9; ++i) {
    const float x = -17 + 4.1f * static_cast<float>(i) + std::sin(static_cast<float>(i) * 2.7f) * 1.2f;
    const float y = ridgeAt(x, kMiddle.base, kMiddle.height, kMiddle.phase) - 0.15f;
    const float r = 0.45f + 0.2f * std::fabs(std::sin(static_cast<float>(i) * 1.3f));
    const Vec2 foot = at.apply({x, y}), crown = at.apply({x, y + r * 1.4f});
    shapes::strokeLine(b, foot, crown, std::max(1.0f, 0.12f * at.scale()), rgba(hexColor(0x6b5038), alpha), 1);
    shapes::fillCircle(b, crown, r * at.scale(), rgba(hexColor(0x4f9a4e), alpha), 1.2f);
    shapes::fillCircle(b, crown + Vec2{-0.25f * r * at.scale(), -0.25f * r * at.scale()}, r * 0.45f * at.scale(),
                       rgba(hexColor(0x6cb860), alpha), 1.2f);
  }
  hillRow(b, at, kNear.base, kNear.height, kNear.phase, kBottom, hexColor(0x66b24f), alpha);
}

bool hillsCover(const SceneView& view, const MeshRenderer& renderer, Vec2 output) {
  // Opaque, the sky and the rows of hills leave no pixel of their box unpainted: each row
  // reaches down past the lowest ridge of the row in front, the sky past the far row's, every
  // fill hard-edged with shared edges. So a box standing upright on the output and reaching
  // past every side of it covers it all.
  if (!(renderer.color.a >= 1)) return false;
  const Object& o = renderer.gameObject();
  if (!view.visible(view.project(o.position()).z)) return false;
  const Affine2 at = view.placement(o);
  if (!(at.scale() > 0) || at.ax.y != 0 || at.ay.x != 0 || !(at.ax.x > 0) || !(at.ay.y < 0)) return false;
  const Vec2 lo = at.apply({-kHalfWidth, kTop}), hi = at.apply({kHalfWidth, kBottom});
  constexpr float kSlack = 2;  // pixels, past the feathers and the rounding of the edges
  return lo.x <= -kSlack && lo.y <= -kSlack && hi.x >= output.x + kSlack && hi.y >= output.y + kSlack;
}

void drawTree(WorldPaint& paint, const MeshRenderer& renderer, MeshPart /*part*/) {
  const Billboard board = billboardOf(paint.view, renderer.gameObject());
  if (board.pixelsPerUnit <= 0 || board.at.scale() * 3 < 2) return;
  const Affine2& at = board.at;
  const Vec2 box[4] = {at.apply({-1.6f, -0.3f}), at.apply({1.6f, -0.3f}), at.apply({1.6f, 3.3f}), at.apply({-1.6f, 3.3f})};
  // While the camera flies, drawn once and laid scaled: the same drawing, larger or smaller.
  const MovingLook moving{DrawKey().add(Color{renderer.color.r, renderer.color.g, renderer.color.b, 1}).value(), box,
                          renderer.color.a};
  const KeptDrawing kept(paint.surface, paint.keeper, renderer.instanceId(),
                         DrawKey().add(at).add(renderer.color).value(), boundsOf({box}, 4), moving);
  if (kept.skip()) return;
  const float alpha = kept.opacity();
  const Color leaves = isPlainWhite(renderer.color) ? hexColor(0x58a845) : Color{renderer.color.r, renderer.color.g, renderer.color.b, 1};
  cartoon::Sketch s(paint.surface.batch(), at, std::max(1.2f, 0.035f * at.scale()), kInk, alpha);
  // Its shadow, the trunk with two branches, the crown of leaves.
  s.spot({0.1f, 0}, {1.0f, 0.16f}, 0, hexColor(0x000000, 0.2f));
  s.taper({0, 0}, {0, 1.6f}, 0.38f, 0.24f, hexColor(0x8a5a36));
  s.taper({0, 1.1f}, {0.45f, 1.65f}, 0.14f, 0.08f, hexColor(0x8a5a36));
  s.ink();
  const Vec2 puffs[6] = {{-0.7f, 1.85f}, {0.7f, 1.9f}, {0, 1.75f}, {-0.4f, 2.45f}, {0.45f, 2.5f}, {0, 2.85f}};
  const float radii[6] = {0.62f, 0.6f, 0.7f, 0.62f, 0.6f, 0.45f};
  for (int i = 0; i < 6; ++i) s.circle(puffs[i], radii[i], leaves);
  s.ink();
  for (int i = 0; i < 6; ++i) s.spot(puffs[i] + Vec2{-0.12f, 0.15f}, {radii[i] * 0.45f, radii[i] * 0.35f}, 0.3f,
                                     faded(lerp(leaves, Color{1, 1, 0.8f, 1}, 0.3f), 0.7f));
  // A few apples.
  for (Vec2 p : {Vec2{-0.55f, 1.7f}, Vec2{0.5f, 2.2f}, Vec2{0.1f, 2.6f}}) s.spot(p, {0.09f, 0.09f}, 0, hexColor(0xe2403a));
}

void drawBush(WorldPaint& paint, const MeshRenderer& renderer, MeshPart /*part*/) {
  const Billboard board = billboardOf(paint.view, renderer.gameObject());
  if (board.pixelsPerUnit <= 0 || board.at.scale() < 2) return;
  const Affine2& at = board.at;
  const Vec2 box[4] = {at.apply({-1.0f, -0.2f}), at.apply({1.0f, -0.2f}), at.apply({1.0f, 1.0f}), at.apply({-1.0f, 1.0f})};
  // While the camera flies, drawn once and laid scaled: the same drawing, larger or smaller.
  const MovingLook moving{DrawKey().add(Color{renderer.color.r, renderer.color.g, renderer.color.b, 1}).value(), box,
                          renderer.color.a};
  const KeptDrawing kept(paint.surface, paint.keeper, renderer.instanceId(),
                         DrawKey().add(at).add(renderer.color).value(), boundsOf({box}, 4), moving);
  if (kept.skip()) return;
  const float alpha = kept.opacity();
  const Color leaves = isPlainWhite(renderer.color) ? hexColor(0x4f9e45) : Color{renderer.color.r, renderer.color.g, renderer.color.b, 1};
  cartoon::Sketch s(paint.surface.batch(), at, std::max(1.2f, 0.03f * at.scale()), kInk, alpha);
  s.spot({0, 0}, {0.8f, 0.12f}, 0, hexColor(0x000000, 0.2f));
  const Vec2 puffs[4] = {{-0.45f, 0.35f}, {0.45f, 0.35f}, {0, 0.5f}, {0.05f, 0.28f}};
  const float radii[4] = {0.38f, 0.36f, 0.42f, 0.4f};
  for (int i = 0; i < 4; ++i) s.circle(puffs[i], radii[i], leaves);
  s.ink();
  for (int i = 0; i < 3; ++i)
    s.spot(puffs[i] + Vec2{-0.08f, 0.12f}, {radii[i] * 0.45f, radii[i] * 0.3f}, 0.3f,
           faded(lerp(leaves, Color{1, 1, 0.8f, 1}, 0.3f), 0.7f));
  const Vec2 flowers[3] = {{-0.4f, 0.5f}, {0.2f, 0.75f}, {0.5f, 0.3f}};
  for (Vec2 p : flowers) {
    for (int k = 0; k < 5; ++k) {
      const float a = 2 * kPi * static_cast<float>(k) / 5;
      s.spot(p + Vec2{std::cos(a), std::sin(a)} * 0.06f, {0.05f, 0.05f}, 0, hexColor(0xffffff));
    }
    s.spot(p, {0.04f, 0.04f}, 0, hexColor(0xffd84a));
  }
}

}  // namespace boltfall::art
