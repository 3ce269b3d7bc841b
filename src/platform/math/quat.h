#pragma once
// Rotations as unit quaternions. Euler angles are in degrees and applied z, then x, then y
// (roll, pitch, yaw), the order scene editors of our kind use, so data files can say
// "rotation": [0, 180, 0] and mean what an artist means.
#include "platform/math/vec.h"

namespace pf {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat identity() { return {}; }
  /// From Euler angles in degrees (z, then x, then y).
  static Quat euler(Vec3 degrees);
  static Quat axisAngle(Vec3 axis, float degrees);

  Quat operator*(const Quat& o) const;
  Vec3 rotate(Vec3 v) const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  float dot(const Quat& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
  /// Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  bool operator==(const Quat&) const = default;
};

/// Spherical interpolation along the shortest arc.
Quat slerp(Quat a, Quat b, float t);
/// The angle between two rotations in degrees.
float angleBetween(Quat a, Quat b);

}  // namespace pf
