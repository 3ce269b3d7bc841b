#pragma once
// A capsule collider: a cylinder with round caps, for characters and chain links.
#include "platform/physics3d/collider.h"

namespace pf {

class CapsuleCollider final : public Collider {
 public:
  /// Radius of the caps and the cylinder, metres before scaling.
  float radius = 0.5f;
  /// End to end, caps included, metres before scaling; less than two radii gives a ball.
  float height = 2;
  /// The local axis the capsule lies along: 0 = x, 1 = y, 2 = z (other values count as y).
  int direction = 1;

  void fields(FieldVisitor& v) override;
  /// The height scales with its own axis, the radius with the larger of the other two.
  ColliderShape worldShape() const override;
};

}  // namespace pf
