#pragma once
// What a ray cast into the 3D world met.
#include "platform/math/vec.h"

namespace pf {

class Collider;
class Object;

struct RaycastHit {
  Collider* collider = nullptr;  ///< the collider hit (valid until it is destroyed)
  Object* object = nullptr;      ///< its object
  Vec3 point;                    ///< where the ray met it, world metres
  float distance = 0;            ///< from the ray's origin, metres
};

}  // namespace pf
