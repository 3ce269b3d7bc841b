/*
 * Computes a blast's push from its arguments alone.
 */
#include "platform/physics3d/explosion.h"

namespace pf {

Vec3 explosionImpulse(Vec3 body, float force, Vec3 position, float radius, float upwardsModifier) {
  if (!(radius > 0)) return {};
  const Vec3 blast = position - Vec3{0, upwardsModifier, 0};
  const Vec3 away = body - blast;
  const float distance = away.length();
  if (distance > radius || distance <= 0) return {};
  // Dividing by distance leaves only the direction: force 10, radius 4, distance 1 gives 7.5.
  return away * (force * (1 - distance / radius) / distance);
}

}  // namespace pf
