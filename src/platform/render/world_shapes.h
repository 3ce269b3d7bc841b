#pragma once
// Flat shapes given in world space (a floor, a row of bars, a door leaf turning on its
// hinge), projected through the camera point by point, so that they keep their perspective
// however they stand. What passes behind the camera is cut off at its near plane.
#include <span>
#include <vector>

#include "platform/math/vec.h"

namespace pf {

class SceneView;

/// The polygon's corners on the output, cut where it passes behind the near plane; empty when
/// none of it is in front. A convex polygon stays convex.
std::vector<Vec2> projectPolygon(const SceneView& view, std::span<const Vec3> corners);

/// A line between two world points on the output, cut at the near plane. False when it lies
/// wholly behind.
bool projectSegment(const SceneView& view, Vec3 a, Vec3 b, Vec2& fromPx, Vec2& toPx);

}  // namespace pf
