#pragma once
// Catmull-Rom curves: a smooth curve through every control point (a run along the paths the
// level scenes lay out with a few markers), sampled into a polyline for the path follower.
#include <span>
#include <vector>

#include "platform/math/vec.h"

namespace pf {

/// The point at `t` (0..1) of the span from `p1` to `p2`, with `p0` and `p3` its neighbours
/// (uniform Catmull-Rom: the tangent at p1 is (p2 - p0) / 2).
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

/// The curve through `points`, as `samplesPerSpan` straight pieces per span between two points
/// (the first and last point stand for their missing outer neighbours by mirroring the next
/// one). Repeated consecutive points count once. The result starts on the first point and ends
/// on the last; fewer than two distinct points come back as they are.
std::vector<Vec3> sampleCatmullRom(std::span<const Vec3> points, int samplesPerSpan);

}  // namespace pf
