#pragma once
// A perspective camera on a scene object. It looks along its object's +z axis with +y up; the
// main camera is the first active one tagged "MainCamera" (or, failing that, the first active one).
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

struct Ray {
  Vec3 origin;
  Vec3 direction;  ///< unit length
};

class Camera final : public Component {
 public:
  /// Vertical field of view, degrees.
  float fieldOfView = 60;
  /// Near and far clipping distances, world units.
  float nearClip = 0.3f;
  float farClip = 1000;

  void fields(FieldVisitor& v) override;

  static Camera* main();

  /// Screen pixels (from the top-left, y down) and depth along the view axis, in world units.
  /// A point behind the camera gets a negative depth.
  Vec3 worldToScreenPoint(Vec3 world) const;
  /// The world point at screen pixel (x, y) and the given depth (z) in front of the camera.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  /// The ray from the camera through a screen pixel.
  Ray screenPointToRay(Vec2 screen) const;

  /// Screen size in pixels used for the conversions (the engine's screen).
  static Vec2 screenSize();
};

}  // namespace pf
