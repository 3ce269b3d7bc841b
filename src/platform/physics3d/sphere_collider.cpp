/*
 * Describes a ball collider to the physics as a sphere shape sized by its object's scale.
 */
#include "platform/physics3d/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/object.h"

namespace pf {

void SphereCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  field(v, "radius", radius);
}

ColliderShape SphereCollider::worldShape() const {
  Vec3 s = gameObject().lossyScale();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  // Absolute values keep mirrored scales positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
  shape.radius = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return shape;
}

}  // namespace pf
