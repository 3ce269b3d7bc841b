#pragma once
// What the painters of the world's meshes share during one frame (see painters.h): the surface,
// the camera's view, the kept pictures of things that stand still and the painters' caches.
// Each painter adds its object's shapes to the surface's batch in output pixels.
#include <optional>

#include "platform/math/vec.h"
#include "platform/render/kept_drawing.h"
#include "platform/render/painter_caches.h"
#include "platform/render/placement.h"
#include "platform/render/scene_view.h"
#include "platform/render/shapes.h"

namespace pf {

class ParticleSystem;
class Surface;

struct WorldPaint {
  Surface& surface;
  const SceneView& view;
  /// What painters keep between frames, one of each kind per frame drawer.
  PainterCaches& caches;
  /// Which things stand still (their drawings are kept).
  StillKeeper& keeper;
  /// World z of the plane shadows fall on, when the backdrop has one.
  std::optional<float> shadowPlane;
  /// Seconds of scaled time since the game started, for drawings that move by themselves.
  float seconds = 0;
};

/// Particle effects are the engine's own: sparks, each a soft disc.
void drawParticles(WorldPaint& paint, const ParticleSystem& effect);

/// The colour an object asks for, or `natural` when it leaves its renderer white.
Color tintOr(Color asked, Color natural);

}  // namespace pf
