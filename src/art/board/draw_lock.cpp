// A padlock over a guarded bolt, with its shadow.
#include "art/board/board_painters.h"
#include "art/board/emblems.h"
#include "art/palette.h"
#include "platform/render/local_shapes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/surface.h"
#include "platform/scene/object.h"

namespace boltfall::art {

// The shadow goes down first and the padlock over it; both take the renderer's alpha, so they fade
// together.
void drawLock(WorldPaint& paint, const MeshRenderer& renderer, MeshPart) {
  const Object& o = renderer.gameObject();
  const Affine2 at = paint.view.placement(o);
  if (at.scale() < 1) return;
  Batch& b = paint.surface.batch();
  const float alpha = renderer.color.a;
  const Affine2 cast = shadowPlacement(paint, o, 0.4f);
  // Local bounds with room to spare: the shackle's dark edge tops out at 0.09 + 0.16 + 0.0525 =
  // 0.3025, below 0.32, and the shadow's side plus its whole soft width reaches 0.27 + 0.08 =
  // 0.35, inside 0.36.
  const Vec2 box[4] = {{-0.36f, -0.38f}, {0.36f, -0.38f}, {0.36f, 0.32f}, {-0.36f, 0.32f}};
  const std::vector<Vec2> here = local::map(at, box), there = local::map(cast, box);
  // Whatever changes the picture has to be in this key, or an outdated drawing could stay.
  const KeptDrawing kept(paint.surface, paint.keeper, renderer.instanceId(),
                         DrawKey().add(at).add(cast).add(renderer.color).value(), boundsOf({here, there}, 3));
  if (kept.skip()) return;
  shapes::fillConvex(b, local::rect(cast, {-0.27f, -0.3f}, {0.27f, 0.2f}, 0.1f), toRgba8(faded(palette::kShadow, alpha)),
                     0.08f * cast.scale());
  drawPadlock(paint.surface, at, tintOr(renderer.color, palette::kLockBody), alpha);
}

}  // namespace boltfall::art
