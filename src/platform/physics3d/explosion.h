#pragma once
// The impulse a blast gives a body, the way game engines model explosions: along the line from
// the blast to the body, full strength at the centre, falling off linearly to zero at the radius.
#include "platform/math/vec.h"

namespace pf {

/// Newton-seconds for a body whose centre is at `body` (metres). `upwardsModifier` moves the blast
/// down that many metres first. Zero outside the radius, for radius <= 0, and for a body exactly
/// at the (moved) blast point, which has no direction to go.
Vec3 explosionImpulse(Vec3 body, float force, Vec3 position, float radius, float upwardsModifier);

}  // namespace pf
