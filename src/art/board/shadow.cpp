/*
 * Finds where an object's shadow falls by moving its origin and the tips of its x and y axes onto
 * the shadow plane.
 */
#include "art/board/board_painters.h"
#include "platform/scene/object.h"

namespace boltfall::art {

Affine2 shadowPlacement(const WorldPaint& paint, const Object& object, float extraHeight) {
  auto onBoard = [&](Vec3 w) {
    const float z = paint.shadowPlane ? *paint.shadowPlane : w.z + 0.3f;
    const float h = z - w.z + extraHeight;
    return Vec3{w.x + kShadowShiftPerUnit.x * h, w.y + kShadowShiftPerUnit.y * h, z};
  };
  const Vec3 o = onBoard(object.transformPoint({0, 0, 0}));
  const Vec3 x = onBoard(object.transformPoint({1, 0, 0}));
  const Vec3 y = onBoard(object.transformPoint({0, 1, 0}));
  // Subtracting the origin turns the moved tips back into axes.
  return paint.view.placement(o, x - o, y - o);
}

}  // namespace boltfall::art
