#include "platform/physics2d/polygon_collider2d.h"

#include "platform/geometry/holed_polygon.h"

#include <algorithm>
#include <cmath>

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
  out.insert(out.end(), {offset.x, offset.y, static_cast<float>(points.size()), static_cast<float>(holes.size())});
  for (const Vec3& p : points) out.insert(out.end(), {p.x, p.y});
  for (const HoleCircle& h : holes) out.insert(out.end(), {h.center.x, h.center.y, h.radius});
}

namespace {
bool sameHoles(const std::vector<HoleCircle>& a, const std::vector<HoleCircle>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i].center == b[i].center) || a[i].radius != b[i].radius) return false;
  return true;
}
}  // namespace

const PolygonCollider2D::Solid& PolygonCollider2D::solid() const {
  Solid& s = solid_;
  if (s.made && s.offset == offset && s.points == points && sameHoles(s.holes, holes)) return s;
  s.made = true;
  s.points = points;
  s.holes = holes;
  s.offset = offset;
  s.outline = outline();
  s.usable = s.outline.size() < 3 ? std::vector<HoleCircle>{} : usableHoles(std::span<const Vec2>(s.outline), shiftedHoles());
  return s;
}

bool PolygonCollider2D::containsLocal(Vec2 local) const {
  // The same test as pointInHoledPolygon, with the outline's usable holes kept.
  const Solid& s = solid();
  return pointOnWood(local, std::span<const Vec2>(s.outline), std::span<const HoleCircle>(s.usable));
}

float PolygonCollider2D::reach() const {
  float most = 0;
  for (const Vec3& p : points) {
    const float x = p.x + offset.x, y = p.y + offset.y;
    most = std::max(most, x * x + y * y);
  }
  return std::sqrt(most);
}

}  // namespace pf
