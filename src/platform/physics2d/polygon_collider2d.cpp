/*
 * Shifts an outline and its holes by the offset and hands them to the geometry helpers, which cut
 * convex parts for the simulation and answer point tests. Building shapes starts afresh from the
 * fields, while point and box queries share one cache, remade when the points, holes or offset
 * change. Const queries write that cache, so one collider must not be queried from two threads at
 * once.
 */
#include "platform/physics2d/polygon_collider2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/geometry/holed_polygon.h"

namespace pf {

void PolygonCollider2D::fields(FieldVisitor& v) {
  field(v, "points", points);
  field(v, "holes", holes);
  Collider2D::fields(v);
}

std::vector<Vec2> PolygonCollider2D::outline() const {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (const Vec3& p : points) out.push_back({p.x + offset.x, p.y + offset.y});
  return out;
}

std::vector<HoleCircle> PolygonCollider2D::shiftedHoles() const {
  std::vector<HoleCircle> out = holes;
  for (HoleCircle& h : out) h.center = {h.center.x + offset.x, h.center.y + offset.y, 0};
  return out;
}

ColliderShapes PolygonCollider2D::shapes() const {
  ColliderShapes s;
  s.polygons = convexPartsOf(std::span<const Vec2>(outline()), shiftedHoles());
  return s;
}

void PolygonCollider2D::shapeParameters(std::vector<float>& out) const {
  // The counts keep different shapes apart: without them, 6 points with no hole and 3 points with
  // 2 holes would both add 12 numbers after the offset.
  out.insert(out.end(), {offset.x, offset.y, static_cast<float>(points.size()), static_cast<float>(holes.size())});
  for (const Vec3& p : points) out.insert(out.end(), {p.x, p.y});
  for (const HoleCircle& h : holes) out.insert(out.end(), {h.center.x, h.center.y, h.radius});
}

namespace {
// The same bits: what was worked out from them holds (a -0 for a 0 only works it out again).
template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
  // An empty vector may have null data, which memcmp must not be given even for zero bytes.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
}  // namespace

const PolygonCollider2D::Solid& PolygonCollider2D::solid() const {
  Solid& s = solid_;
  if (s.made && sameBits(s.offset, offset) && sameBits(s.points, points) && sameBits(s.holes, holes)) return s;
  s.made = true;
  s.points = points;
  s.holes = holes;
  s.offset = offset;
  s.outline = outline();
  // Fewer than 3 corners enclose nothing, so no hole is usable.
  s.usable = s.outline.size() < 3 ? std::vector<HoleCircle>{} : usableHoles(std::span<const Vec2>(s.outline), shiftedHoles());
  s.boxed = false;
  if (!s.outline.empty()) {
    s.min = s.max = s.outline.front();
    for (Vec2 p : s.outline) {
      s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y)};
      s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y)};
    }
    s.boxed = std::isfinite(s.min.x) && std::isfinite(s.min.y) && std::isfinite(s.max.x) && std::isfinite(s.max.y);
  }
  return s;
}

bool PolygonCollider2D::containsLocal(Vec2 local) const {
  // The same test as pointInHoledPolygon, with the outline's usable holes kept.
  const Solid& s = solid();
  return pointOnWood(local, std::span<const Vec2>(s.outline), std::span<const HoleCircle>(s.usable));
}

bool PolygonCollider2D::localBox(Vec2& min, Vec2& max) const {
  const Solid& s = solid();
  min = s.min;
  max = s.max;
  // False for an empty or non-finite outline; min and max are written all the same and must then
  // be ignored.
  return s.boxed;
}

}  // namespace pf
