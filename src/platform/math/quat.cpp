/*
 * Builds, combines, converts and interpolates rotations, with degrees at the interface and radians
 * inside. euler and eulerAngles are inverses that rest on the same qy * qx * qz order, so neither
 * can change alone.
 */
#include "platform/math/quat.h"

#include <algorithm>
#include <numbers>

namespace pf {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 can round to 360 itself; snapping keeps the result below 360
  // and reads such noise as 0. -90 becomes 270.
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}
}  // namespace

Quat Quat::axisAngle(Vec3 axis, float degrees) {
  Vec3 n = axis.normalized();
  // A quaternion holds the half angle: 180 degrees about y gives (0, 1, 0) and w = 0.
  float h = degrees * kDegToRad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  // Shortcut for q * v * inverse(q), valid for unit quaternions only.
  Vec3 t = u.cross(v) * 2.0f;
  return v + t * w + u.cross(t);
}

Quat Quat::normalized() const {
  float l = std::sqrt(dot(*this));
  if (l <= 0) return identity();
  return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::eulerAngles() const {
  // Inverse of q = qy * qx * qz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the value just past 1, where asin gives NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll is set to 0 and yaw
  // carries both.
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quat slerp(Quat a, Quat b, float t) {
  float d = a.dot(b);
  if (d < 0) {  // take the shorter way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) nears 0 and the division below loses precision, so blend
  // linearly and renormalize.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angleBetween(Quat a, Quat b) {
  // q and -q are the same rotation, hence fabs.
  float d = std::fabs(a.dot(b));
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

}  // namespace pf
