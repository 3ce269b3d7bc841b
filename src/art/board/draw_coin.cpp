// A gold coin on its way to the counter.
#include "art/board/board_painters.h"
#include "art/board/emblems.h"
#include "art/palette.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/surface.h"
#include "platform/scene/object.h"

namespace boltfall::art {
namespace {
// Local units: coins come in piles scaled down by their parent, so they overlap like a pile.
constexpr float kRadius = 1.1f;
}  // namespace

void drawCoin(WorldPaint& paint, const MeshRenderer& renderer, MeshPart) {
  const Affine2 at = paint.view.placement(renderer.gameObject());
  const float r = kRadius * at.scale();
  if (r < 0.75f) return;
  const Vec2 box[2] = {at.origin - Vec2{r, r}, at.origin + Vec2{r, r}};
  const KeptDrawing kept(paint.surface, paint.keeper, renderer.instanceId(),
                         DrawKey().add(at).add(renderer.color).value(), boundsOf({box}, 2));
  if (kept.skip()) return;
  drawCoinFace(paint.surface, at.origin, r, tintOr(renderer.color, palette::kGold), renderer.color.a);
}

}  // namespace boltfall::art
