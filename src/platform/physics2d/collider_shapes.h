#pragma once
// What a 2D collider is made of, as the physics builds it: circles and convex polygons in the
// collider's object's local space (world units before the object's scale, offset applied).
#include <vector>

#include "platform/math/vec.h"

namespace pf {

struct CircleShape2D {
  Vec2 center;
  /// World units before the object's scale.
  float radius = 0;
};

struct ColliderShapes {
  std::vector<CircleShape2D> circles;
  /// Each convex, counter-clockwise, at most 8 corners.
  std::vector<std::vector<Vec2>> polygons;
};

}  // namespace pf
