/*
 * Gives one circle centred on the offset in the forms the base class asks for: geometry, the
 * numbers that trigger a rebuild, and a box with an exact test for point queries.
 */
#include "platform/physics2d/circle_collider2d.h"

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

bool CircleCollider2D::localBox(Vec2& min, Vec2& max) const {
  // The absolute value keeps min below max for a negative radius, which containsLocal squares
  // anyway.
  const float r = std::fabs(radius);
  min = {offset.x - r, offset.y - r};
  max = {offset.x + r, offset.y + r};
  return std::isfinite(r) && std::isfinite(offset.x) && std::isfinite(offset.y);
}

}  // namespace pf
