/*
 * Gathers a path's points in world space and measures them as a polyline, subdividing the curve
 * first unless the shape is Linear.
 */
#include "platform/path/spline_path.h"

#include "platform/path/catmull_rom.h"
#include "platform/scene/object.h"

namespace pf {

SampledPath samplePath(std::span<const Vec3> worldPoints, PathShape shape) {
  if (shape == PathShape::Linear) return SampledPath(worldPoints);
  return SampledPath(sampleCatmullRom(worldPoints, kPathSamplesPerSpan));
}

void SplinePath::fields(FieldVisitor& v) {
  field(v, "points", points);
  field(v, "shape", shape);
}

std::vector<Vec3> SplinePath::worldPoints() const {
  const Object& o = gameObject();
  std::vector<Vec3> out;
  // Listed points win over children, which are then ignored.
  if (!points.empty()) {
    out.reserve(points.size());
    for (Vec3 p : points) out.push_back(o.transformPoint(p));
    return out;
  }
  out.reserve(o.childCount());
  // Children being destroyed are left out, so the path closes up over them at once.
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (const Object* c = o.child(i); c && !c->destroying()) out.push_back(c->position());
  return out;
}

}  // namespace pf
