#pragma once
// What the drawers of the board's things share during one frame, and the drawers themselves.
// Each drawer adds its object's shapes to the surface's batch in output pixels.
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/kept_drawing.h"
#include "platform/render/piece_geometry.h"
#include "platform/render/placement.h"
#include "platform/render/scene_view.h"
#include "platform/render/shapes.h"

namespace pf {

class MeshRenderer;
class Object;
class ParticleSystem;
class Surface;

/// A shadow's shift on the board for each world unit its caster stands above the board: the
/// light comes from the top-left, in front.
inline constexpr Vec2 kShadowShiftPerUnit{0.085f, -0.12f};

struct WorldPaint {
  Surface& surface;
  const SceneView& view;
  PieceGeometryCache& pieces;
  /// Which things stand still (their drawings are kept).
  StillKeeper& keeper;
  /// World z of the board's face (shadows fall on it), and whether there is a board at all.
  float boardZ = 0;
  bool hasBoard = false;
  /// Seconds of scaled time since the game started, for drawings that move by themselves (the
  /// floating letters of a sleeper).
  float seconds = 0;
};

/// The placement of a shadow that `object`'s local plane casts on the board, as if it stood
/// `extraHeight` world units higher than it does.
Affine2 shadowPlacement(const WorldPaint& paint, const Object& object, float extraHeight = 0);

// Drawers by mesh name. The board and holes go into the backdrop (see backdrop.h).
void drawPiece(WorldPaint& paint, const MeshRenderer& renderer);
void drawBolt(WorldPaint& paint, const MeshRenderer& renderer);
void drawKey(WorldPaint& paint, const MeshRenderer& renderer);
void drawLock(WorldPaint& paint, const MeshRenderer& renderer);
void drawCoin(WorldPaint& paint, const MeshRenderer& renderer);
void drawParticles(WorldPaint& paint, const ParticleSystem& effect);

/// The colour an object asks for, or `natural` when it leaves its renderer white.
Color tintOr(Color asked, Color natural);

}  // namespace pf
