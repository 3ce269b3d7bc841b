// A bolt seen from above: a soft shadow on the board, the steel shaft down into its hole (seen
// when the bolt is lifted and off the middle of the view) and a brass head with a cross slot.
// A lifted bolt is nearer the camera, so the projection makes its head larger and its shadow
// falls further away without anything special here.
#include <cmath>
#include <functional>
#include <string>

#include "art/board/board_painters.h"
#include "art/board/emblems.h"
#include "art/palette.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/surface.h"
#include "platform/scene/object.h"

namespace boltfall::art {
namespace {
// Local units (world units before the bolt's scale).
constexpr float kHeadRadius = 0.3f;
constexpr float kShaftRadius = 0.12f;
}  // namespace

void drawBolt(WorldPaint& paint, const MeshRenderer& renderer, MeshPart) {
  const Object& o = renderer.gameObject();
  const Affine2 at = paint.view.placement(o);
  const float r = kHeadRadius * at.scale();
  if (r < 0.5f) return;
  Batch& b = paint.surface.batch();
  const float alpha = renderer.color.a;

  // The shadow on the board, and the shaft from the board up to the head.
  const Affine2 cast = shadowPlacement(paint, o);
  const float shadowR = kHeadRadius * cast.scale() * 1.05f;
  const Vec3 w = o.position();
  const Vec3 foot = paint.view.project({w.x, w.y, paint.shadowPlane ? *paint.shadowPlane : w.z});
  const Vec2 footPx{foot.x, foot.y};
  const float shadowReach = shadowR * 1.2f + 2;
  const Vec2 reach[4] = {at.origin - Vec2{r, r}, at.origin + Vec2{r, r}, cast.origin - Vec2{shadowReach, shadowReach},
                         cast.origin + Vec2{shadowReach, shadowReach}};
  const KeptDrawing kept(paint.surface, paint.keeper, renderer.instanceId(),
                         DrawKey().add(at).add(cast).add(footPx).add(renderer.color).value(),
                         boundsOf({reach, std::span<const Vec2>(&footPx, 1)}, 3 + kShaftRadius * at.scale()));
  if (kept.skip()) return;
  // Most of the shadow lies under the head, which is opaque: that part is not filled at all.
  const Disc head{at.origin, alpha >= 1 ? r - 1.5f : 0.0f};
  paint.surface.ring(cast.origin, shadowR, 0, toRgba8(faded(palette::kShadow, alpha * 1.2f)), shadowR * 0.35f, head);
  const Vec2 d = at.origin - footPx;
  if (std::sqrt(d.x * d.x + d.y * d.y) > 1.0f) {
    const float width = kShaftRadius * (at.scale() + cast.scale());
    const Vec2 shaft[2] = {footPx, at.origin};
    paint.surface.ring(footPx, width / 2, 0, toRgba8(faded(palette::kSteelDark, alpha)), 1.2f);
    shapes::strokePolyline(b, shaft, false, width, toRgba8(faded(palette::kSteelDark, alpha)), 1.2f);
    shapes::strokePolyline(b, shaft, false, width * 0.45f, toRgba8(faded(palette::kSteel, alpha)), width * 0.3f);
  }

  // The slot is turned with the bolt and by a fixed twist per bolt, so that a row of bolts does
  // not look stamped.
  const float twist = static_cast<float>(std::hash<std::string>{}(o.name()) % 90) * 0.01745f;
  drawBoltHead(paint.surface, at.origin, r, twist - at.angle(), renderer.color, alpha);
}

}  // namespace boltfall::art
