/*
 * Reduces 3D placements to the physics plane and works out how a collider's local points land in
 * its body's frame. The frame is found by sending the local origin and unit points to the world,
 * dropping z and undoing the body's pose.
 */
#include "platform/physics2d/shape_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/object.h"

namespace pf {

namespace {
Vec2 rotated(Vec2 v, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
bool close(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f; }
}  // namespace

float turnAboutZ(Quat rotation) {
  float degrees = rotation.eulerAngles().z;
  // Folds the upper half turn to negative: 270 degrees becomes -90, then -pi/2.
  if (degrees > 180.0f) degrees -= 360.0f;
  return degrees * std::numbers::pi_v<float> / 180.0f;
}

Vec2 Pose2D::toLocal(Vec2 world) const { return rotated(world - position, -angle); }

Pose2D planarPose(const Object& object) {
  Vec3 p = object.position();
  return {{p.x, p.y}, turnAboutZ(object.rotation())};
}

bool ShapeFrame::near(const ShapeFrame& o) const {
  return close(origin, o.origin) && close(axisX, o.axisX) && close(axisY, o.axisY) &&
         std::fabs(radiusScale - o.radiusScale) <= 1e-5f;
}

ShapeFrame ShapeFrame::between(const Object& collider, const Object& body) {
  Vec3 s = collider.lossyScale();
  ShapeFrame f;
  f.radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
  if (&collider == &body) {
    // The signs stay, so a negative scale mirrors the shape, while radiusScale is never negative.
    f.axisX = {s.x, 0};
    f.axisY = {0, s.y};
    return f;
  }
  Pose2D pose = planarPose(body);
  Vec3 o = collider.transformPoint({0, 0, 0});
  Vec3 ex = collider.transformPoint({1, 0, 0}) - o;
  Vec3 ey = collider.transformPoint({0, 1, 0}) - o;
  // With the body at (2, 0) turned 90 degrees, a collider origin at (2, 3) becomes (3, 0).
  f.origin = pose.toLocal({o.x, o.y});
  // The axes are directions, so they are turned but not moved.
  f.axisX = rotated({ex.x, ex.y}, -pose.angle);
  f.axisY = rotated({ey.x, ey.y}, -pose.angle);
  return f;
}

}  // namespace pf
