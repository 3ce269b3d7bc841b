#pragma once
// The painters of the board's things, one file each, registered by mesh name in
// register_board.cpp: "piece", "bolt", "key", "lock", "coin". The board itself and its holes are
// the backdrop's (backdrop.h).
#include "art/art_namespace.h"
#include "platform/math/vec.h"
#include "platform/render/painters.h"
#include "platform/render/placement.h"
#include "platform/render/world_paint.h"

namespace pf {
class MeshRenderer;
class Object;
class Painters;
}  // namespace pf

namespace boltfall::art {

/// A shadow's shift on the board for each world unit its caster stands above the board: the
/// light comes from the top-left, in front.
inline constexpr Vec2 kShadowShiftPerUnit{0.085f, -0.12f};

/// The placement of a shadow that `object`'s local plane casts on the board, as if it stood
/// `extraHeight` world units higher than it does.
Affine2 shadowPlacement(const WorldPaint& paint, const Object& object, float extraHeight = 0);

void drawPiece(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawBolt(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawKey(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawLock(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawCoin(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);

/// Registers the board's painters and its backdrop.
void registerBoardPainters(Painters& painters);

}  // namespace boltfall::art
