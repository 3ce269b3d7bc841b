/*
 * Turns world points and planes into output pixels, through the borrowed camera and then the
 * letterbox. Both placements and the pixel scale are built on project(), which returns points
 * behind the camera too. Its depth therefore needs testing with visible() before x and y are used.
 */
#include "platform/render/scene_view.h"

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/scene/object.h"

namespace pf {

Vec3 SceneView::project(Vec3 world) const {
  const Vec3 s = camera_->worldToScreenPoint(world);
  const Vec2 p = box_.apply({s.x, s.y});
  return {p.x, p.y, s.z};
}

Affine2 SceneView::placement(const Object& object, float localZ) const {
  const Vec3 o = object.transformPoint({0, 0, localZ});
  return placement(o, object.transformPoint({1, 0, localZ}) - o, object.transformPoint({0, 1, localZ}) - o);
}

// Under perspective only the origin and the tips of `ax` and `ay` land exactly; other points are
// approximated.
Affine2 SceneView::placement(Vec3 origin, Vec3 ax, Vec3 ay) const {
  const Vec3 o = project(origin), x = project(origin + ax), y = project(origin + ay);
  return {{o.x, o.y}, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}};
}

bool SceneView::visible(float depth) const { return depth > camera_->nearClip; }

Vec3 SceneView::right() const { return camera_->gameObject().rotation().rotate({1, 0, 0}); }

Vec3 SceneView::up() const { return camera_->gameObject().rotation().rotate({0, 1, 0}); }

float SceneView::nearClip() const { return camera_->nearClip; }

Vec3 SceneView::eye() const { return camera_->gameObject().position(); }

// One unit sideways, projected: (100, 50) to (103, 54) gives 5. Zero means at or behind the near
// plane, so check before dividing.
float SceneView::pixelsPerUnitAt(Vec3 world) const {
  const Vec3 a = project(world), b = project(world + right());
  if (!visible(a.z)) return 0;
  const float dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace pf
