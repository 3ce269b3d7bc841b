#pragma once
// Flat outlines with round holes through them. The physics can only simulate convex polygons,
// so an outline is cut into convex parts around its holes; a drawing may reuse the same parts to
// fill the solid, and taps ask whether a point is on the solid or in a hole.
//
// Outlines are simple polygons (no edge crossing another), convex or concave, in either winding.
// Points are in the outline's local space, world units before the object's scale.
#include <span>
#include <vector>

#include "platform/geometry/hole_circle.h"
#include "platform/math/vec.h"

namespace pf {

/// The most corners one convex part has (the physics' own limit for a polygon).
inline constexpr int kMaxPartCorners = 8;
/// Corners of the polygon cut for each hole unless the caller asks for another number.
inline constexpr int kDefaultHoleSegments = 16;

/// The x, y of each point (z dropped).
std::vector<Vec2> toVec2(std::span<const Vec3> points);

/// Signed area in square units: positive for a counter-clockwise polygon.
float polygonArea(std::span<const Vec2> polygon);

/// Whether the polygon is convex and counter-clockwise (corners in a straight line allowed).
bool isConvexCcw(std::span<const Vec2> polygon);

/// Even-odd test of a point against a polygon outline (a point on an edge may go either way).
bool pointInPolygon(Vec2 p, std::span<const Vec2> polygon);

/// The polygon cut for a hole: `segments` corners (at least 3) on a circle slightly larger than
/// the hole, so that the cut contains the whole round hole and a pin thinner than the hole fits.
/// Counter-clockwise; with a multiple of 4 corners its top and bottom edges are flat, so an outline
/// hanging on a pin rests on an edge rather than on a corner.
std::vector<Vec2> holeOutline(const HoleCircle& hole, int segments = kDefaultHoleSegments);

/// The holes that can be cut: a positive radius, the cut wholly inside the outline and clear of
/// every earlier kept hole. The functions below ignore the others: the wood stays whole there.
std::vector<HoleCircle> usableHoles(std::span<const Vec2> outline, std::span<const HoleCircle> holes,
                                    int segmentsPerHole = kDefaultHoleSegments);

/// Convex parts that together cover the outline minus the holes' cuts, without overlapping:
/// each counter-clockwise with 3 to kMaxPartCorners corners. Empty for an outline with fewer
/// than 3 distinct corners or no area.
std::vector<std::vector<Vec2>> convexPartsOf(std::span<const Vec2> outline, std::span<const HoleCircle> holes,
                                             int segmentsPerHole = kDefaultHoleSegments);
std::vector<std::vector<Vec2>> convexPartsOf(std::span<const Vec3> outline, std::span<const HoleCircle> holes,
                                             int segmentsPerHole = kDefaultHoleSegments);

/// Whether a point is on the wood of an outline whose usable holes (see usableHoles) are known:
/// inside the outline and outside the circle of every one of them.
bool pointOnWood(Vec2 p, std::span<const Vec2> outline, std::span<const HoleCircle> usable);

/// Whether a point is on the wood: inside the outline and outside the circle of every usable
/// hole (the round hole itself, not its polygon cut).
bool pointInHoledPolygon(Vec2 p, std::span<const Vec2> outline, std::span<const HoleCircle> holes,
                         int segmentsPerHole = kDefaultHoleSegments);
bool pointInHoledPolygon(Vec2 p, std::span<const Vec3> outline, std::span<const HoleCircle> holes,
                         int segmentsPerHole = kDefaultHoleSegments);

}  // namespace pf
