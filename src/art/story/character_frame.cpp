/*
 * Gathers in the constructor what a character's drawing needs, each step feeding the next: the
 * billboard gives the height in pixels, that gives the ink width, and map, pose and colour form
 * the key of the kept picture. Drawing code asks skip() first and paints when it is false.
 */
#include "art/story/character_frame.h"

#include <algorithm>
#include <cmath>

#include "art/palette.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"
#include "platform/scene/object.h"

namespace boltfall::art {
namespace {
// Characters smaller than this on the output (pixels tall) are not drawn.
constexpr float kSmallest = 2;
// The outline, units of the character's height, and its least width in pixels.
constexpr float kInkPerHeight = 0.014f;
constexpr float kLeastInk = 1.1f;
}  // namespace

CharacterFrame::CharacterFrame(WorldPaint& paint, const MeshRenderer& renderer, Vec2 boxMin, Vec2 boxMax,
                               float height)
    : paint_(paint), renderer_(renderer) {
  const Object& o = renderer.gameObject();
  board_ = billboardOf(paint.view, o);
  alpha_ = std::clamp(renderer.color.a, 0.0f, 1.0f);
  const float tall = height * board_.at.scale();
  // The negated test also rejects a NaN height. Leaving here keeps kept_ empty and pose_ at its
  // default.
  if (board_.pixelsPerUnit <= 0 || !(tall >= kSmallest) || alpha_ <= 0) {
    skip_ = true;
    return;
  }
  pose_ = poseFor(clipPoseOf(o));
  ink_ = std::max(kLeastInk, kInkPerHeight * tall);
  const Vec2 corners[4] = {board_.at.apply(boxMin), board_.at.apply({boxMax.x, boxMin.y}), board_.at.apply(boxMax),
                           board_.at.apply({boxMin.x, boxMax.y})};
  // Whatever changes the picture has to be in this key, or a stale one may be laid. The bounds
  // grow by the ink and three pixels so the outline fits.
  kept_.emplace(paint.surface, paint.keeper, renderer.instanceId(),
                DrawKey().add(board_.at).add(poseKey(pose_)).add(renderer.color).value(),
                boundsOf({corners}, ink_ + 3));
  skip_ = kept_->skip();
}

Color CharacterFrame::main(Color natural) const {
  // Opacity is 1 in both results because alpha_ carries the renderer's fade; passing it on here as
  // well would fade twice.
  const Color asked = renderer_.color;
  if (isPlainWhite(asked)) return {natural.r, natural.g, natural.b, 1};
  return {asked.r, asked.g, asked.b, 1};
}

void CharacterFrame::shadow(float halfWidth, float center, float lift) const {
  if (pose_.airborne >= 1) return;
  // On the ground pose, halfWidth 1 and lift 1.5 give fade 0.5 and rx 0.875. The 0.25 floor keeps
  // a faint shadow under a high leap; airborne takes away the rest.
  const float fade = (1 - pose_.airborne) * std::clamp(1 - lift / std::max(halfWidth * 3, 1e-3f), 0.25f, 1.0f);
  const float rx = halfWidth * (0.75f + 0.25f * fade);
  const float ry = std::max(0.04f, halfWidth * 0.2f);
  const Affine2& at = board_.at;
  const float px = std::max(rx, ry) * at.scale();
  if (px < 1) return;
  std::vector<Vec2> pts = shapes::circlePoints({0, 0}, 1, shapes::segmentsFor(px));
  for (Vec2& p : pts) p = at.apply({center + p.x * rx, p.y * ry});
  shapes::fillConvex(paint_.surface.batch(), pts, toRgba8(faded(palette::kShadow, 0.7f * fade * alpha_)),
                     std::max(1.0f, ry * at.scale() * 0.9f));
}

}  // namespace boltfall::art
