#pragma once
// A box collider: bolts, holes, boards and the other square parts of a level.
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
