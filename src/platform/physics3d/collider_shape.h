#pragma once
// The solid a 3D collider stands for, in world units with its object's scale already applied.
// Plain numbers, so the components can describe themselves without knowing the physics engine.
#include <vector>

#include "platform/math/vec.h"

namespace pf {

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Convex };
  Kind kind = Kind::Box;
  /// Box: half the size along each local axis, metres.
  Vec3 halfExtents;
  /// Sphere and capsule: radius, metres.
  float radius = 0;
  /// Capsule: end to end, caps included, metres (never less than two radii).
  float height = 0;
  /// Capsule: the local axis it lies along (0 = x, 1 = y, 2 = z).
  int axis = 1;
  /// Convex: the corners of the solid, metres, in the collider's own frame; its hull is the shape
  /// (fewer than 4 corners: a shape of no size).
  std::vector<Vec3> corners;

  bool operator==(const ColliderShape&) const = default;
};

}  // namespace pf
