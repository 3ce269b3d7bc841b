#pragma once
// A flat outline with its round holes. The physics cuts it into convex parts around the holes
// (see geometry/holed_polygon.h), so a pin through a hole holds the body.
#include <vector>

#include "platform/geometry/hole_circle.h"
#include "platform/physics2d/collider2d.h"

namespace pf {

class PolygonCollider2D final : public Collider2D {
 public:
  /// The outline in the object's local space (x, y before scale; z unused): a simple polygon,
  /// convex or concave, in either winding. Offset is added to every point.
  std::vector<Vec3> points;
  /// Round holes through the outline, in the same space as the points (offset added too). A hole
  /// that does not lie wholly inside the outline, or overlaps an earlier hole, is not cut.
  std::vector<HoleCircle> holes;

  void fields(FieldVisitor& v) override;
  ColliderShapes shapes() const override;
  void shapeParameters(std::vector<float>& out) const override;

 protected:
  bool containsLocal(Vec2 local) const override;
  bool localBox(Vec2& min, Vec2& max) const override;

 private:
  std::vector<Vec2> outline() const;
  std::vector<HoleCircle> shiftedHoles() const;

  /// The outline and usable holes as last worked out, with the fields they came from: a point
  /// test (every hole of the board asks every frame) works them out again only when those change.
  struct Solid {
    bool made = false;
    std::vector<Vec3> points;
    std::vector<HoleCircle> holes;
    Vec3 offset;
    std::vector<Vec2> outline;
    std::vector<HoleCircle> usable;
    bool boxed = false;  // the outline's box below is finite
    Vec2 min, max;
  };
  const Solid& solid() const;
  mutable Solid solid_;
};

}  // namespace pf
