/*
 * Describes the capsule in world units, with a valid axis and height.
 */
#include "platform/physics3d/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/object.h"

namespace pf {

void CapsuleCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  field(v, "radius", radius);
  field(v, "height", height);
  field(v, "direction", direction);
}

ColliderShape CapsuleCollider::worldShape() const {
  Vec3 s = gameObject().lossyScale();
  const float scale[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  const int axis = direction >= 0 && direction <= 2 ? direction : 1;
  // The remainder picks the other two axes: for z they are x and y.
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = axis;
  shape.radius = std::fabs(radius) * across;
  // Radius 0.5 and height 2 along y at scale (3, 1, 1) give radius 1.5 and height 3, a ball.
  shape.height = std::max(std::fabs(height) * scale[axis], 2 * shape.radius);
  return shape;
}

}  // namespace pf
