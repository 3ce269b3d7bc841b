#pragma once
// One frame of the game onto a surface: the still backdrop, the background canvases the main
// camera draws, then every mesh and particle effect it sees from far to near, then the interface. What each mesh and picture looks
// like is the registered painters' business (painters.h); the drawer keeps what is worth keeping
// between frames: the pictures of things that stand still, the painters' caches and the backdrop
// painter's own state.
#include <memory>
#include <set>
#include <string>

#include "platform/math/vec.h"
#include "platform/render/kept_drawing.h"
#include "platform/render/painter_caches.h"

namespace pf {

class BackdropPainter;
class Log;
class Painters;
class Surface;
class World;

class FrameDrawer {
 public:
  explicit FrameDrawer(Log& log);
  ~FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  /// Draws `world` with `painters` for a game screen of `gameSize` game pixels, letterboxed into
  /// the surface. `seconds`: the frame's scaled time since the start, for drawings that move by
  /// themselves. The backdrop painter is made from `painters` on the first frame.
  void draw(Surface& surface, World& world, const Painters& painters, Vec2 gameSize, float seconds = 0);

 private:
  Log& log_;
  StillKeeper keeper_;
  PainterCaches caches_;
  bool backdropMade_ = false;
  std::unique_ptr<BackdropPainter> backdrop_;
  std::set<std::string> warned_;
};

}  // namespace pf
