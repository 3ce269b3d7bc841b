#pragma once
// A round 2D collider: a pin that holds the bodies it passes through (through their holes). Switching the component off (setEnabled(false)) lets go of everything it held at the
// next physics step.
#include "platform/physics2d/collider2d.h"

namespace pf {

class CircleCollider2D final : public Collider2D {
 public:
  /// Radius in world units, before the object's scale.
  float radius = 0.1f;

  void fields(FieldVisitor& v) override;
  ColliderShapes shapes() const override;
  void shapeParameters(std::vector<float>& out) const override;

 protected:
  bool containsLocal(Vec2 local) const override;
  bool localBox(Vec2& min, Vec2& max) const override;
};

}  // namespace pf
