// A wooden piece: its shadow on the board, the wood with its grain, and a darker edge around
// the outline and each hole. Holes stay open, so whatever lies behind shows through.
#include <algorithm>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/render/palette.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"
#include "platform/scene/object.h"

namespace pf {
namespace {

// Sizes in local units (world units before the piece's scale).
constexpr float kEdgeWidth = 0.05f;
constexpr float kRimWidth = 0.045f;
constexpr float kGrainWidth = 0.016f;
// The wood's own thickness lifts its shadow a little even on the lowest layer (world units).
constexpr float kShadowLift = 0.45f;

std::vector<Vec2> mapped(const Affine2& a, const std::vector<Vec2>& local) {
  std::vector<Vec2> out;
  out.reserve(local.size());
  for (Vec2 p : local) out.push_back(a.apply(p));
  return out;
}

}  // namespace

void drawPiece(WorldPaint& paint, const MeshRenderer& renderer) {
  const Object& o = renderer.gameObject();
  const PieceGeometry& g = paint.pieces.get(renderer.instanceId(), renderer.points, renderer.holes);
  if (g.parts.empty()) return;
  const Affine2 at = paint.view.placement(o);
  const float px = at.scale();  // output pixels per local unit
  if (px <= 0) return;
  Batch& b = paint.surface.batch();
  const Color wood = renderer.color;

  // The shadow, hard-edged and faint: the felt shows through it.
  const Affine2 cast = shadowPlacement(paint, o, kShadowLift);
  const Rgba8 shadow = toRgba8(faded(palette::kShadow, wood.a * 0.8f));
  if (g.convex) {
    shapes::fillConvex(b, mapped(cast, g.outline), shadow, 2);
  } else {
    for (const auto& part : g.parts) shapes::fillConvex(b, mapped(cast, part), shadow, 0);
  }

  // The wood, in one flat colour; the grain and edges give it its look.
  const Rgba8 fill = toRgba8(wood);
  for (const auto& part : g.parts) shapes::fillConvex(b, mapped(at, part), fill, 0);

  // Grain: thin darker strokes that fade where the piece is small on the screen.
  const float grainWidth = std::max(0.8f, kGrainWidth * px);
  const Color grain = shade(wood, 0.72f);
  for (const GrainStroke& s : g.grain) {
    const Vec2 line[2] = {at.apply(s.a), at.apply(s.b)};
    shapes::strokePolyline(b, line, false, grainWidth, toRgba8(faded(grain, wood.a * 0.55f * s.weight)), 1);
  }

  const std::vector<Vec2> outline = mapped(at, g.outline);
  // Edges: a dark band on the outline with a light line just inside it, and a dark rim on every
  // hole, lit on its lower side as a hole through a thick board is.
  const float edge = std::max(1.5f, kEdgeWidth * px);
  shapes::strokePolyline(b, outline, true, edge, toRgba8(shade(wood, 0.55f)), 1.2f);
  for (const auto& rim : g.rims) {
    const std::vector<Vec2> r = mapped(at, rim);
    const float w = std::max(1.5f, kRimWidth * px);
    shapes::strokePolyline(b, r, true, w, toRgba8(shade(wood, 0.45f)), w);
  }
}

}  // namespace pf
