#pragma once
// Placing collider shapes in the 2D physics' plane: where an object is in 2D (world x, y and its turn
// about z), and how a collider's local shape maps into the frame of the body that carries it
// (its own object's, or a parent's that has the Rigidbody2D).
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace pf {

class Object;

/// The turn about z of a rotation, in radians, in (-pi, pi].
float turnAboutZ(Quat rotation);

struct Pose2D {
  /// World units.
  Vec2 position;
  /// Radians, counter-clockwise.
  float angle = 0;

  /// A world point into this pose's frame.
  Vec2 toLocal(Vec2 world) const;
};

/// An object's place in the 2D physics' plane.
Pose2D planarPose(const Object& object);

/// Maps points of a collider's object (local, before scale) into its body's frame.
struct ShapeFrame {
  Vec2 origin;
  Vec2 axisX{1, 0};
  Vec2 axisY{0, 1};
  /// Radii grow by the larger of the object's x and y scales.
  float radiusScale = 1;

  Vec2 apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
  /// Close enough that the built shapes need not change (the body's own turn written back and
  /// read again may differ in the last bits).
  bool near(const ShapeFrame& o) const;

  /// The frame of `collider`'s object inside that of `body`'s object (the same object: only its
  /// scale).
  static ShapeFrame between(const Object& collider, const Object& body);
};

}  // namespace pf
