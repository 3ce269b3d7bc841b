#pragma once
// A round 2D collider: the pin of a plug that holds the board's pieces where it passes through
// them. Switching the component off (setEnabled(false)) lets go of everything it held.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

class CircleCollider2D final : public Component {
 public:
  /// Radius in world units, before the object's scale.
  float radius = 0.1f;
  /// Centre relative to the object, world units.
  Vec3 offset;
  /// Reports contacts without pushing anything (a trigger zone).
  bool isTrigger = false;

  void fields(FieldVisitor& v) override {
    field(v, "radius", radius);
    field(v, "offset", offset);
    field(v, "isTrigger", isTrigger);
  }
};

}  // namespace pf
