/*
 * Converts between world space and pixels with a perspective projection built from the object's
 * position and rotation, the vertical field of view and the engine's screen size. The two point
 * conversions undo each other when given the same depth, and the ray is derived from the second.
 * Nothing is cached, so a moved object or a resized screen counts from the next call.
 */
#include "platform/camera/camera.h"

#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace pf {
namespace {
// Dividing by 360 halves the angle while converting to radians: 60 degrees gives tan 30°, about
// 0.577.
float tanHalfFov(float degrees) { return std::tan(degrees * std::numbers::pi_v<float> / 360.0f); }
}  // namespace

void Camera::fields(FieldVisitor& v) {
  field(v, "fieldOfView", fieldOfView);
  field(v, "nearClip", nearClip);
  field(v, "farClip", farClip);
}

Vec2 Camera::screenSize() {
  auto& e = Engine::current();
  return {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())};
}

Camera* Camera::main() {
  auto cams = Engine::current().world().findObjectsOfType<Camera>();
  for (Camera* c : cams)
    if (c->enabled() && c->gameObject().compareTag("MainCamera")) return c;
  for (Camera* c : cams)
    if (c->enabled()) return c;
  return nullptr;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Object& o = gameObject();
  Vec3 p = o.rotation().inverse().rotate(world - o.position());
  Vec2 size = screenSize();
  float aspect = size.x / size.y;
  float t = tanHalfFov(fieldOfView);
  float z = p.z;
  // A point level with the camera would divide by zero; the depth returned is still the true z.
  float safeZ = std::fabs(z) < 1e-6f ? 1e-6f : z;
  float ndcX = p.x / (safeZ * t * aspect);
  float ndcY = p.y / (safeZ * t);
  // The y axis flips here: on a screen 600 high, ndcY 1 becomes pixel 0 and -1 becomes 600.
  return {(ndcX + 1) * 0.5f * size.x, (1 - ndcY) * 0.5f * size.y, z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const Object& o = gameObject();
  Vec2 size = screenSize();
  float aspect = size.x / size.y;
  float t = tanHalfFov(fieldOfView);
  float ndcX = screen.x / size.x * 2 - 1;
  float ndcY = 1 - screen.y / size.y * 2;
  Vec3 local{ndcX * t * aspect * screen.z, ndcY * t * screen.z, screen.z};
  return o.position() + o.rotation().rotate(local);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  // Any positive depth gives the same direction; 0 would give the camera's own position and no
  // direction at all.
  Vec3 far = screenToWorldPoint({screen.x, screen.y, 1});
  Vec3 origin = gameObject().position();
  return {origin, (far - origin).normalized()};
}

}  // namespace pf
