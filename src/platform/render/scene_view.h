#pragma once
// The main camera's view of the world, in output pixels: world points projected through the
// camera onto the game's screen, then letterboxed into the output.
#include "platform/math/vec.h"
#include "platform/render/placement.h"

namespace pf {

class Camera;
class Object;

class SceneView {
 public:
  /// `camera` is borrowed for the frame.
  SceneView(const Camera& camera, Letterbox box) : camera_(&camera), box_(box) {}

  /// Output pixels (x, y) and depth along the view axis (z, world units; negative behind).
  Vec3 project(Vec3 world) const;
  /// The local x, y plane of `object` at local depth `localZ`, mapped to output pixels.
  Affine2 placement(const Object& object, float localZ = 0) const;
  /// The plane through `origin` spanned by the world directions `ax` and `ay`.
  Affine2 placement(Vec3 origin, Vec3 ax, Vec3 ay) const;
  /// Whether a depth is in front of the camera's near plane.
  bool visible(float depth) const;
  /// The camera's right and up directions in the world (unit length): the plane of a drawing
  /// that faces the camera, such as a character.
  Vec3 right() const;
  Vec3 up() const;
  /// The camera's near clipping distance, world units.
  float nearClip() const;
  /// Where the camera stands in the world.
  Vec3 eye() const;
  /// Output pixels per world unit of something facing the camera at `world`.
  float pixelsPerUnitAt(Vec3 world) const;
  const Letterbox& letterbox() const { return box_; }

 private:
  const Camera* camera_;
  Letterbox box_;
};

}  // namespace pf
