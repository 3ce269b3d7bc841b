/*
 * Turns a flat outline into the corners of a slab, and checks a built slab against the current
 * fields without allocating. Both paths use the same two helpers and the same corner order,
 * because the comparison is exact: a difference in either would make the physics rebuild an
 * unchanged collider.
 */
#include "platform/physics3d/convex_collider.h"

#include <cmath>

#include "platform/scene/object.h"

namespace pf {

void ConvexCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  field(v, "points", points);
  field(v, "thickness", thickness);
}

namespace {
float halfThickness(float thickness, Vec3 scale) { return std::fabs(thickness * scale.z) * 0.5f; }
Vec3 corner(Vec3 point, Vec3 scale, float z) { return {point.x * scale.x, point.y * scale.y, z}; }
}  // namespace

ColliderShape ConvexCollider::worldShape() const {
  const Vec3 s = gameObject().lossyScale();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Convex;
  const float half = halfThickness(thickness, s);
  // Set before the early return, so a thickness change shows even without corners.
  shape.halfExtents = {0, 0, half};
  if (points.size() < 3) return shape;
  shape.corners.reserve(points.size() * 2);
  // Each point gives its -half corner, then its +half one: 4 points make 8 corners.
  for (const Vec3& p : points)
    for (float z : {-half, half}) shape.corners.push_back(corner(p, s, z));
  return shape;
}

bool ConvexCollider::hasWorldShape(const ColliderShape& shape) const {
  const Vec3 s = gameObject().lossyScale();
  const float half = halfThickness(thickness, s);
  const ColliderShape plain{.kind = ColliderShape::Kind::Convex, .halfExtents = {0, 0, half}};
  if (!(shape.kind == plain.kind && shape.halfExtents == plain.halfExtents && shape.radius == plain.radius &&
        shape.height == plain.height && shape.axis == plain.axis))
    return false;
  if (points.size() < 3) return shape.corners.empty();
  // Equal counts keep the iterator below within the corners.
  if (shape.corners.size() != points.size() * 2) return false;
  auto at = shape.corners.begin();
  for (const Vec3& p : points)
    for (float z : {-half, half})
      if (!(*at++ == corner(p, s, z))) return false;
  return true;
}

}  // namespace pf
