#include "platform/physics2d/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace pf {

void CircleCollider2D::fields(FieldVisitor& v) {
  field(v, "radius", radius);
  Collider2D::fields(v);
}

ColliderShapes CircleCollider2D::shapes() const {
  ColliderShapes s;
  s.circles.push_back({{offset.x, offset.y}, radius});
  return s;
}

void CircleCollider2D::shapeParameters(std::vector<float>& out) const {
  out.insert(out.end(), {offset.x, offset.y, radius});
}

bool CircleCollider2D::containsLocal(Vec2 local) const {
  float dx = local.x - offset.x, dy = local.y - offset.y;
  return dx * dx + dy * dy <= radius * radius;
}

float CircleCollider2D::reach() const { return std::hypot(offset.x, offset.y) + std::fabs(radius); }

}  // namespace pf
