#pragma once
// One frame of the game onto a surface: the backdrop (table, board, holes), then everything
// else the main camera sees from far to near, then the interface. It keeps what is worth keeping
// between frames: the pieces' geometry and each board's plate size.
#include <cstdint>
#include <set>
#include <string>

#include "platform/math/vec.h"
#include "platform/render/kept_drawing.h"
#include "platform/render/piece_geometry.h"

namespace pf {

class Log;
class Surface;
class World;

/// The plate of a board, in the board's local units.
struct PlateExtent {
  Vec2 min, max;
};

/// The plate under a level: a fixed size that every level fits, grown where a level's content
/// (its holes, pieces, bolts, keys and locks where they start, in the board's local units, from
/// `contentMin` to `contentMax`) comes nearer its edge than a margin.
PlateExtent plateAround(Vec2 contentMin, Vec2 contentMax, bool hasContent);

class FrameDrawer {
 public:
  explicit FrameDrawer(Log& log) : log_(log) {}

  /// Draws `world` for a game screen of `gameSize` game pixels, letterboxed into the surface.
  /// `seconds`: the frame's scaled time since the start, for drawings that move by themselves.
  void draw(Surface& surface, World& world, Vec2 gameSize, float seconds = 0);

 private:
  Log& log_;
  PieceGeometryCache pieces_;
  StillKeeper keeper_;
  // The plate of the board last drawn (boards are sized once, when first seen).
  std::uint64_t plateBoard_ = 0;
  PlateExtent plate_;
  std::set<std::string> warned_;
};

}  // namespace pf
