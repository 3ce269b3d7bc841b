#pragma once
// Placement of an object relative to its parent: position, rotation and scale.
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace pf {

struct Transform {
  Vec3 position;          ///< local position, in the parent's space
  Quat rotation;          ///< local rotation
  Vec3 scale{1, 1, 1};    ///< local scale

  /// A point from this space into the parent's.
  Vec3 apply(Vec3 p) const { return position + rotation.rotate(p.scaled(scale)); }
  /// A point from the parent's space into this one.
  Vec3 applyInverse(Vec3 p) const {
    Vec3 q = rotation.inverse().rotate(p - position);
    return {scale.x != 0 ? q.x / scale.x : 0, scale.y != 0 ? q.y / scale.y : 0, scale.z != 0 ? q.z / scale.z : 0};
  }
};

}  // namespace pf
