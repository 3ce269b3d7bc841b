// A wooden piece: its shadow on the board, the wood with its grain, and a darker edge around
// the outline and each hole. Holes stay open, so whatever lies behind shows through.
#include <algorithm>
#include <span>
#include <vector>

#include "art/board/board_painters.h"
#include "art/board/piece_geometry.h"
#include "art/palette.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/surface.h"
#include "platform/scene/object.h"

namespace boltfall::art {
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

void drawPiece(WorldPaint& paint, const MeshRenderer& renderer, MeshPart) {
  const Object& o = renderer.gameObject();
  const PieceGeometry& g = paint.caches.get<PieceGeometryCache>().get(renderer.instanceId(), renderer.points, renderer.holes);
  if (g.parts.empty()) return;
  const Affine2 at = paint.view.placement(o);
  const float px = at.scale();  // output pixels per local unit
  if (px <= 0) return;
  Batch& b = paint.surface.batch();
  const Color wood = renderer.color;

  // The shadow, hard-edged and faint: the felt shows through it. Under solid wood only its edge
  // shows: filled together with the piece's own outline by the even-odd rule, the shadow skips
  // what the wood will cover (what it adds under the wood, the wood covers too).
  const Affine2 cast = shadowPlacement(paint, o, kShadowLift);
  const bool solid = wood.a >= 1;
  std::vector<std::vector<Vec2>> rings;
  rings.reserve(2 * (1 + g.holes.size()));
  rings.push_back(mapped(cast, g.outline));
  for (const auto& h : g.holes) rings.push_back(mapped(cast, h));
  const std::size_t woodRings = 1 + g.holes.size();
  rings.push_back(mapped(at, g.outline));
  for (const auto& h : g.holes) rings.push_back(mapped(at, h));
  const std::span<const std::vector<Vec2>> all(rings);
  const float edge = std::max(1.5f, kEdgeWidth * px);
  const KeptDrawing kept(paint.surface, paint.keeper, renderer.instanceId(),
                         DrawKey().add(at).add(cast).add(wood).add(g.version).value(),
                         boundsOf({rings.front(), rings[woodRings]}, edge + 3));
  if (kept.skip()) return;
  paint.surface.polygons(solid ? all : all.first(woodRings), toRgba8(faded(palette::kShadow, wood.a * 0.8f)));

  // The wood, in one flat colour with its holes open; the grain and edges give it its look.
  const std::span<const std::vector<Vec2>> woodShape = all.last(woodRings);
  paint.surface.polygons(woodShape, toRgba8(wood));
  const std::vector<Vec2>& outline = woodShape.front();

  // Grain: thin darker strokes, hard-edged (they are faint, and there are many).
  const float grainWidth = std::max(1.0f, kGrainWidth * px);
  const Color grain = shade(wood, 0.72f);
  for (const GrainStroke& s : g.grain) {
    const Vec2 line[2] = {at.apply(s.a), at.apply(s.b)};
    shapes::strokePolyline(b, line, false, grainWidth, toRgba8(faded(grain, wood.a * 0.5f * s.weight)), 0);
  }

  // Edges: a dark band on the outline, and a dark rim round every hole.
  shapes::strokePolyline(b, outline, true, edge, toRgba8(shade(wood, 0.55f)), 1.2f);
  const Rgba8 rim = toRgba8(shade(wood, 0.45f));
  const float rimWidth = std::max(1.5f, kRimWidth * px);
  for (const HoleCircle& h : g.usableHoles) {
    const float r = h.radius * px;
    paint.surface.ring(at.apply({h.center.x, h.center.y}), r + rimWidth / 2, r - rimWidth / 2, rim, 1.2f);
  }
}

}  // namespace boltfall::art
