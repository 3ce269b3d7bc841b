// A bolt seen from above: a soft shadow on the board, the steel shaft down into its hole (seen
// when the bolt is lifted and off the middle of the view) and a brass head with a cross slot.
// A lifted bolt is nearer the camera, so the projection makes its head larger and its shadow
// falls further away without anything special here.
#include <cmath>
#include <functional>
#include <string>

#include "platform/render/emblems.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/palette.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"
#include "platform/scene/object.h"

namespace pf {
namespace {
// Local units (world units before the bolt's scale).
constexpr float kHeadRadius = 0.3f;
constexpr float kShaftRadius = 0.12f;
}  // namespace

void drawBolt(WorldPaint& paint, const MeshRenderer& renderer) {
  const Object& o = renderer.gameObject();
  const Affine2 at = paint.view.placement(o);
  const float r = kHeadRadius * at.scale();
  if (r < 0.5f) return;
  Batch& b = paint.surface.batch();
  const float alpha = renderer.color.a;

  // The shadow on the board, and the shaft from the board up to the head.
  const Affine2 cast = shadowPlacement(paint, o);
  const float shadowR = kHeadRadius * cast.scale() * 1.05f;
  shapes::fillCircle(b, cast.origin, shadowR, toRgba8(faded(palette::kShadow, alpha * 1.2f)), shadowR * 0.7f);
  const Vec3 w = o.position();
  const Vec3 foot = paint.view.project({w.x, w.y, paint.hasBoard ? paint.boardZ : w.z});
  const Vec2 footPx{foot.x, foot.y}, d = at.origin - footPx;
  if (std::sqrt(d.x * d.x + d.y * d.y) > 1.0f) {
    const float width = kShaftRadius * (at.scale() + cast.scale());
    const Vec2 shaft[2] = {footPx, at.origin};
    shapes::fillCircle(b, footPx, width / 2, toRgba8(faded(palette::kSteelDark, alpha)), 1.2f);
    shapes::strokePolyline(b, shaft, false, width, toRgba8(faded(palette::kSteelDark, alpha)), 1.2f);
    shapes::strokePolyline(b, shaft, false, width * 0.45f, toRgba8(faded(palette::kSteel, alpha)), width * 0.3f);
  }

  // The slot is turned with the bolt and by a fixed twist per bolt, so that a row of bolts does
  // not look stamped.
  const float twist = static_cast<float>(std::hash<std::string>{}(o.name()) % 90) * 0.01745f;
  drawBoltHead(b, at.origin, r, twist - at.angle(), renderer.color, alpha);
}

}  // namespace pf
