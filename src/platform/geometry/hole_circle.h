#pragma once
// A round hole through a flat outline (a pin may pass through it). Holes are part of the
// outline's data, so the physics cuts them and a drawing shows them from the same numbers.
#include "platform/math/vec.h"
#include "platform/scene/fields.h"

namespace pf {

struct HoleCircle {
  /// Centre in the outline's local space, world units before the object's scale (x and y; z unused).
  Vec3 center;
  /// Radius in world units before the object's scale. A pin must be a little thinner to fit.
  float radius = 0.1f;

  void fields(FieldVisitor& v) {
    field(v, "center", center);
    field(v, "radius", radius);
  }
};

}  // namespace pf
