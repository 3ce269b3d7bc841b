#pragma once
// A rectangular 2D collider, centred on its object (plus offset): a trigger zone, a simple block,
// a wall.
#include "platform/physics2d/collider2d.h"

namespace pf {

class BoxCollider2D final : public Collider2D {
 public:
  /// Width (x) and height (y) in world units before the object's scale; z unused.
  Vec3 size{1, 1, 0};

  void fields(FieldVisitor& v) override;
  ColliderShapes shapes() const override;
  void shapeParameters(std::vector<float>& out) const override;

 protected:
  bool containsLocal(Vec2 local) const override;
  bool localBox(Vec2& min, Vec2& max) const override;
};

}  // namespace pf
