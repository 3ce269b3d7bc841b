#pragma once
// How a flat thing lands on the output: the game's screen letterboxed into the output picture,
// and the affine map from an object's local plane to output pixels.
#include <algorithm>
#include <cmath>

#include "platform/math/vec.h"

namespace pf {

/// The game's screen (its logical size) shown in an output of another size: one scale for both
/// directions, as large as fits, centred.
struct Letterbox {
  /// Output pixels per game pixel.
  float scale = 1;
  /// Output pixel of the game screen's top-left corner.
  Vec2 offset;
  /// Size of the game screen in output pixels.
  Vec2 size;

  Vec2 apply(Vec2 game) const { return offset + game * scale; }
};

inline Letterbox letterboxFor(Vec2 game, Vec2 output) {
  if (game.x <= 0 || game.y <= 0) return {1, {}, output};
  const float s = std::max(0.0f, std::min(output.x / game.x, output.y / game.y));
  const Vec2 size = game * s;
  return {s, {(output.x - size.x) / 2, (output.y - size.y) / 2}, size};
}

/// x, y of a local plane to output pixels: origin + ax * x + ay * y. The camera looks straight
/// at the game's plane, so a plane facing it lands without distortion and this map is exact.
struct Affine2 {
  Vec2 origin;
  Vec2 ax{1, 0};
  Vec2 ay{0, 1};

  Vec2 apply(Vec2 p) const { return origin + ax * p.x + ay * p.y; }
  /// Output pixels per local unit (the geometric mean of both directions).
  float scale() const { return std::sqrt(std::fabs(ax.x * ay.y - ax.y * ay.x)); }
  /// Angle of the local x axis on the output, radians (y down, so clockwise on the screen).
  float angle() const { return std::atan2(ax.y, ax.x); }
};

}  // namespace pf
