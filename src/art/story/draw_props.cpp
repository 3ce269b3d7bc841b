// Small things of the story stage:
// - "chain": a piece of heavy steel chain, three links hanging along the object's local y (from
//   0.45 above its origin to 0.45 below), in the object's local x-y plane, so that it tumbles
//   with its object when it is blown away.
// - "sleep": a sleeper's "Zzz", three letters rising from the object's origin up and to the
//   right and fading, over and over (a 2.4-second round of scaled time), facing the camera.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/story/billboard.h"
#include "art/story/story_meshes.h"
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
constexpr Color kInk = hexColor(0x1f2430);
constexpr Color kSteel = hexColor(0xaab4bf), kSteelLight = hexColor(0xe6edf3), kSteelDark = hexColor(0x6c7784);
constexpr float kSleepRound = 2.4f;  // seconds of scaled time

}  // namespace

void drawChain(WorldPaint& paint, const MeshRenderer& renderer, MeshPart /*part*/) {
  const Object& o = renderer.gameObject();
  if (!paint.view.visible(paint.view.project(o.position()).z)) return;
  const Affine2 at = paint.view.placement(o);
  const float px = at.scale();
  if (px < 2) return;
  const Vec2 box[4] = {at.apply({-0.2f, -0.55f}), at.apply({0.2f, -0.55f}), at.apply({0.2f, 0.55f}), at.apply({-0.2f, 0.55f})};
  const KeptDrawing kept(paint.surface, paint.keeper, renderer.instanceId(), DrawKey().add(at).add(renderer.color).value(),
                         boundsOf({box}, 6));
  if (kept.skip()) return;
  Batch& b = paint.surface.batch();
  const float alpha = renderer.color.a;
  const Color steel = isPlainWhite(renderer.color) ? kSteel : renderer.color;
  const float thick = std::max(1.5f, 0.055f * px);
  // Links face on and edge on in turn, each a rounded loop.
  for (int i = 0; i < 3; ++i) {
    const float y = 0.3f - 0.3f * static_cast<float>(i);
    const bool edgeOn = i % 2 == 1;
    const std::vector<Vec2> loop = edgeOn ? local::rect(at, {-0.035f, y - 0.19f}, {0.035f, y + 0.19f}, 0.035f)
                                          : local::rect(at, {-0.11f, y - 0.19f}, {0.11f, y + 0.19f}, 0.1f);
    shapes::strokePolyline(b, loop, true, thick + 2.4f, toRgba8(faded(kInk, alpha)), 1.2f);
    shapes::strokePolyline(b, loop, true, thick, toRgba8(faded(edgeOn ? kSteelDark : steel, alpha)), 1);
    if (!edgeOn) {
      const std::vector<Vec2> glint = local::arc(at, {-0.04f, y + 0.09f}, 0.06f, kPi * 0.6f, kPi * 1.1f);
      shapes::strokePolyline(b, glint, false, thick * 0.35f, toRgba8(faded(kSteelLight, alpha)), 1);
    }
  }
}

void drawSleep(WorldPaint& paint, const MeshRenderer& renderer, MeshPart /*part*/) {
  const Billboard board = billboardOf(paint.view, renderer.gameObject());
  if (board.pixelsPerUnit <= 0 || board.at.scale() < 4) return;
  Batch& b = paint.surface.batch();
  const float alpha = renderer.color.a;
  const Color letter = isPlainWhite(renderer.color) ? hexColor(0xf4f8ff) : renderer.color;
  const float round = std::fmod(std::max(0.0f, paint.seconds), kSleepRound) / kSleepRound;
  for (int i = 0; i < 3; ++i) {
    const float t = std::fmod(round + static_cast<float>(i) / 3, 1.0f);
    const float size = 0.1f + 0.14f * t, fade = std::sin(kPi * t) * alpha;
    const Vec2 c{0.3f * t + 0.06f * std::sin(t * 2 * kPi * 1.5f), 0.85f * t};
    // A Z: top bar, the slant, bottom bar.
    const Vec2 z[4] = {board.at.apply(c + Vec2{-size, size}), board.at.apply(c + Vec2{size, size}),
                       board.at.apply(c + Vec2{-size, -size}), board.at.apply(c + Vec2{size, -size})};
    const float w = std::max(1.2f, size * 0.32f * board.at.scale());
    shapes::strokePolyline(b, z, false, w + 2.6f, toRgba8(faded(kInk, fade * 0.8f)), 1.2f);
    shapes::strokePolyline(b, z, false, w, toRgba8(faded(letter, fade)), 1);
  }
}

}  // namespace boltfall::art
