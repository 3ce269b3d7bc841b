/*
 * Describes a rectangle as an outline, a parameter list, a point test and bounds, using absolute
 * sizes for the geometry so that a negative size covers the same area as a positive one.
 */
#include "platform/physics2d/box_collider2d.h"

#include <cmath>

namespace pf {

void BoxCollider2D::fields(FieldVisitor& v) {
  field(v, "size", size);
  Collider2D::fields(v);
}

ColliderShapes BoxCollider2D::shapes() const {
  ColliderShapes s;
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  float cx = offset.x, cy = offset.y;
  // Counter-clockwise from the lower left: size (2, 1) at offset (1, 0) gives (0, -0.5), (2,
  // -0.5), (2, 0.5), (0, 0.5).
  s.polygons.push_back({{cx - hx, cy - hy}, {cx + hx, cy - hy}, {cx + hx, cy + hy}, {cx - hx, cy + hy}});
  return s;
}

void BoxCollider2D::shapeParameters(std::vector<float>& out) const {
  out.insert(out.end(), {offset.x, offset.y, size.x, size.y});
}

// Points exactly on an edge count as inside.
bool BoxCollider2D::containsLocal(Vec2 local) const {
  return std::fabs(local.x - offset.x) <= std::fabs(size.x) * 0.5f &&
         std::fabs(local.y - offset.y) <= std::fabs(size.y) * 0.5f;
}

bool BoxCollider2D::localBox(Vec2& min, Vec2& max) const {
  const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  min = {offset.x - hx, offset.y - hy};
  max = {offset.x + hx, offset.y + hy};
  return std::isfinite(hx) && std::isfinite(hy) && std::isfinite(offset.x) && std::isfinite(offset.y);
}

}  // namespace pf
