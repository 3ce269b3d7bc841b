#include "platform/physics3d/convex_collider.h"

#include <cmath>

#include "platform/scene/object.h"

namespace pf {

void ConvexCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  field(v, "points", points);
  field(v, "thickness", thickness);
}

ColliderShape ConvexCollider::worldShape() const {
  const Vec3 s = gameObject().lossyScale();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Convex;
  const float half = std::fabs(thickness * s.z) * 0.5f;
  shape.halfExtents = {0, 0, half};
  if (points.size() < 3) return shape;
  shape.corners.reserve(points.size() * 2);
  for (const Vec3& p : points)
    for (float z : {-half, half}) shape.corners.push_back({p.x * s.x, p.y * s.y, z});
  return shape;
}

}  // namespace pf
