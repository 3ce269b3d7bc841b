#pragma once
// A flat convex slab: a convex outline in the object's local x, y, given a thickness along its
// local z. A flat body of any outline is one or more of these, one per convex part of the outline,
// so that what it touches is its own shape, not the box around it.
#include <vector>

#include "platform/physics3d/collider.h"

namespace pf {

class ConvexCollider final : public Collider {
 public:
  /// The outline's corners in the object's local space before scaling (x and y; z unused), convex,
  /// in either winding. Fewer than 3 corners make a collider of no size.
  std::vector<Vec3> points;
  /// Extent along local z, metres before scaling, centred on the outline's plane.
  float thickness = 0.1f;

  void fields(FieldVisitor& v) override;
  /// The slab's corners (each outline corner at -thickness/2 and +thickness/2) scaled by the
  /// object's lossy scale.
  ColliderShape worldShape() const override;
  /// Compares corner by corner, without making the corners.
  bool hasWorldShape(const ColliderShape& shape) const override;
};

}  // namespace pf
