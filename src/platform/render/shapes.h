#pragma once
// Flat shapes built into a batch, in output pixels (top-left origin, y down). Edges are smoothed
// by a `feather`: a band that many pixels wide, centred on the edge, where the shape fades to
// nothing, which stands in for anti-aliasing and, made wide, for soft shadows. Polygons may wind
// either way.
#include <span>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/batch.h"
#include "platform/render/rgba.h"

namespace pf::shapes {

/// An axis-aligned rectangle: top-left corner and size, pixels.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  static Rect around(Vec2 center, Vec2 size) { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }
};

/// Corners enough for a circle of `radius` pixels to look round (8 to 96).
int segmentsFor(float radius);

/// Points on a circle, in order, the first at angle `startRadians` (0 points along +x).
std::vector<Vec2> circlePoints(Vec2 center, float radius, int segments, float startRadians = 0);
/// The outline of a rectangle with rounded corners (radius clamped to half the shorter side).
std::vector<Vec2> roundedRectPoints(Rect r, float radius);

/// A convex polygon in one colour. Feather 0: hard edges (for parts of a larger shape whose
/// seams must not show).
void fillConvex(Batch& batch, std::span<const Vec2> polygon, Rgba8 color, float feather = 1);
/// A convex polygon with a colour per corner (blended inside), feathered edges fading each
/// corner's colour.
void fillConvexShaded(Batch& batch, std::span<const Vec2> polygon, std::span<const Rgba8> colors, float feather = 1);
/// A polygon that every ray from `center` crosses once (a star, a disc), as a fan around it.
void fillFan(Batch& batch, Vec2 center, std::span<const Vec2> rim, Rgba8 centerColor, Rgba8 rimColor);

void fillCircle(Batch& batch, Vec2 center, float radius, Rgba8 color, float feather = 1);
void fillRoundedRect(Batch& batch, Rect r, float radius, Rgba8 color, float feather = 1);
/// Top to bottom gradient in a rounded rectangle.
void fillRoundedRectGradient(Batch& batch, Rect r, float radius, Rgba8 top, Rgba8 bottom, float feather = 1);

/// A line `width` pixels wide through the points, corners mitred; closed joins the last point to
/// the first. A width under the feather fades the line instead of thinning it further.
void strokePolyline(Batch& batch, std::span<const Vec2> points, bool closed, float width, Rgba8 color,
                    float feather = 1);
void strokeCircle(Batch& batch, Vec2 center, float radius, float width, Rgba8 color, float feather = 1);
/// A part of a circle from `fromRadians` to `toRadians` (either direction).
void strokeArc(Batch& batch, Vec2 center, float radius, float fromRadians, float toRadians, float width, Rgba8 color,
               float feather = 1);
/// A straight line with rounded ends.
void strokeLine(Batch& batch, Vec2 a, Vec2 b, float width, Rgba8 color, float feather = 1);

}  // namespace pf::shapes
