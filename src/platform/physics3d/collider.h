#pragma once
// The base of the 3D colliders: the shapes taps are cast against and trigger zones are made of.
//
// A collider with a live Rigidbody on its object or on a parent is part of that body; one
// without is static and follows its object wherever gameplay (or a tween) puts it. Switching the
// component off (setEnabled(false)), deactivating its object or destroying it takes it out of the
// physics at once: rays pass through it from then on, and triggers it overlapped get an exit at
// the next physics step.
#include <cstdint>

#include "platform/math/vec.h"
#include "platform/physics3d/collider_shape.h"
#include "platform/scene/component.h"

namespace pf {

class Rigidbody;

class Collider : public Component {
 public:
  /// A trigger zone: reports enter, stay and exit of other colliders and pushes nothing.
  bool isTrigger = false;
  /// Layer 0..31 for ray masks (other values count as 0); layer 2 is "ignore taps"
  /// (kIgnoreRaycastLayer).
  int layer = 0;
  /// Centre of the shape in the object's local space (scaled with the object).
  Vec3 center;

  void fields(FieldVisitor& v) override;

  /// The body this collider is part of: the first live Rigidbody on its object or a parent, or
  /// null for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// The shape in world units, scaled by the object's lossy scale.
  virtual ColliderShape worldShape() const = 0;
  /// Whether worldShape() would give `shape` now (a collider may answer without making one).
  virtual bool hasWorldShape(const ColliderShape& shape) const { return worldShape() == shape; }
  /// Where the shape's centre is in the world now.
  Vec3 worldCenter() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace pf
