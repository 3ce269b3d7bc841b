#pragma once
// A ball collider.
#include "platform/physics3d/collider.h"

namespace pf {

class SphereCollider final : public Collider {
 public:
  /// Radius in metres before scaling.
  float radius = 0.5f;

  void fields(FieldVisitor& v) override;
  /// The radius times the largest axis of the object's lossy scale (a ball stays a ball).
  ColliderShape worldShape() const override;
};

}  // namespace pf
