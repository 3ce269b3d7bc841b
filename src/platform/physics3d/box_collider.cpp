/*
 * Describes the box to the physics by its scaled half edges.
 */
#include "platform/physics3d/box_collider.h"

#include <cmath>

#include "platform/scene/object.h"

namespace pf {

void BoxCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  field(v, "size", size);
}

ColliderShape BoxCollider::worldShape() const {
  Vec3 s = gameObject().lossyScale();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  // Mirroring gives negative scales, hence fabs: size 2 at scale -3 gives 3.
  shape.halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
  return shape;
}

}  // namespace pf
