#pragma once
// A turn about the scene's own axes: the object's rotation is turned by some Euler degrees
// (z, then x, then y, as everywhere) measured against the world, on top of the rotation it has
// when the turn begins. The tween runner's rotateBy turns about the object's own axes instead.
#include "platform/math/vec.h"
#include "platform/tween/tween_handle.h"

namespace pf {
class Object;
}

namespace story {

/// Turns `target` by `degreesAdded` about the world axes over `seconds` of scaled time (the
/// rotation it starts from is read when the tween begins moving). The tween belongs to the
/// object and dies with it. Ease, delay and callbacks go on the returned handle.
pf::TweenHandle turnAboutWorld(pf::Object& target, pf::Vec3 degreesAdded, float seconds);

}  // namespace story
