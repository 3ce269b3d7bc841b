#pragma once
// A box collider: the square parts of a scene, and the tap targets of small flat things.
#include "platform/physics3d/collider.h"

namespace pf {

class BoxCollider final : public Collider {
 public:
  /// Edge lengths in the object's local space, metres before scaling.
  Vec3 size{1, 1, 1};

  void fields(FieldVisitor& v) override;
  /// Each edge times the object's lossy scale on that axis.
  ColliderShape worldShape() const override;
};

}  // namespace pf
