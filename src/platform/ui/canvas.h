#pragma once
// The interface canvas: every screen is laid out on a 1080 x 1920 reference portrait canvas
// (canvas units, origin at the top-left, y down) and shown on the real screen at one scale for
// both directions, as large as fits, centred, with bars on the sides that are left over.
#include "platform/math/vec.h"

namespace pf {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

/// Where the canvas sits on a screen.
struct CanvasFit {
  /// Screen pixels per canvas unit.
  float scale = 1;
  /// Screen pixel of the canvas's top-left corner (the width or height of the bar before it).
  Vec2 offset;

  /// A canvas point in screen pixels (top-left origin, y down).
  Vec2 toScreen(Vec2 canvas) const { return offset + canvas * scale; }
};

/// The canvas on a screen of `width` x `height` pixels. A screen of no size gives scale 0.
CanvasFit canvasFit(float width, float height);
/// The canvas on the running engine's screen.
CanvasFit canvasFit();

}  // namespace pf
