// A gold coin on its way to the counter.
#include "platform/render/emblems.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/palette.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"
#include "platform/scene/object.h"

namespace pf {
namespace {
// Local units: coins come in piles scaled down by their parent, so they overlap like a pile.
constexpr float kRadius = 0.8f;
}  // namespace

void drawCoin(WorldPaint& paint, const MeshRenderer& renderer) {
  const Affine2 at = paint.view.placement(renderer.gameObject());
  const float r = kRadius * at.scale();
  if (r < 0.75f) return;
  drawCoinFace(paint.surface.batch(), at.origin, r, tintOr(renderer.color, palette::kGold), renderer.color.a);
}

}  // namespace pf
