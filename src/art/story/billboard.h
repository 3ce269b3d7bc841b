#pragma once
// Where a story character's flat drawing lands. A character is drawn facing the camera, upright
// on the screen, at its object's position (its feet), as large as its world scale and its
// distance make it:
//
// - its own plane: x forward (the way it faces), y up, origin between its feet, units of world
//   units before the object's scale;
// - it faces right when its object's local +x axis points to the camera's right, left (drawn
//   mirrored) otherwise, so a turn about y of 180 degrees turns it round; a negative x scale
//   turns it round too;
// - it leans as far as its local +y axis leans on the screen (a turn about the axis towards the
//   camera tips it over).
#include "art/art_namespace.h"
#include "platform/math/vec.h"
#include "platform/render/placement.h"

namespace pf {
class Object;
class SceneView;
}  // namespace pf

namespace boltfall::art {

struct Billboard {
  /// The character's plane to output pixels (mirrored when it faces left).
  Affine2 at;
  bool facingLeft = false;
  /// Output pixels per world unit at the character's place, whatever its scale.
  float pixelsPerUnit = 0;
  /// Depth along the view, world units.
  float depth = 0;
};

/// The billboard of `object` as the view sees it. pixelsPerUnit is 0 when it stands behind the
/// camera (nothing to draw).
Billboard billboardOf(const SceneView& view, const Object& object);

/// `local`, a map within a plane, followed by `outer`: points go through `local` first.
Affine2 compose(const Affine2& outer, const Affine2& local);
/// A turn by `radians` (counter-clockwise with y up) about `pivot`, within a plane.
Affine2 turnAbout(Vec2 pivot, float radians);
/// A shift within a plane.
Affine2 shifted(Vec2 by);

}  // namespace boltfall::art
