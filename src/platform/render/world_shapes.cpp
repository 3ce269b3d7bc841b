/*
 * Projects world polygons and segments to output pixels, cutting them just in front of the near
 * plane. Each point is projected once for its depth, and where an edge crosses the limit the
 * crossing is found in world space and projected in turn. Both functions keep no state between
 * calls.
 */
#include "platform/render/world_shapes.h"

#include "platform/render/scene_view.h"

namespace pf {
namespace {
// A little in front of the near plane, so that cut points project to sane pixels.
constexpr float kMargin = 0.02f;
}  // namespace

std::vector<Vec2> projectPolygon(const SceneView& view, std::span<const Vec3> corners) {
  std::vector<Vec2> out;
  const std::size_t n = corners.size();
  if (n < 3) return out;
  out.reserve(n + 2);
  const float limit = view.nearClip() + kMargin;
  // Each corner belongs to two edges, so its projection is kept rather than worked out twice.
  std::vector<Vec3> projected(n);
  for (std::size_t i = 0; i < n; ++i) projected[i] = view.project(corners[i]);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 &p = projected[i], &q = projected[(i + 1) % n];
    const bool pIn = p.z >= limit, qIn = q.z >= limit;
    if (pIn) out.push_back({p.x, p.y});
    if (pIn != qIn) {
      // With depths 1 and 3 and a limit of 2, t is 0.5. The divisor cannot be zero here, since the
      // two ends lie on opposite sides of the limit.
      const float t = (limit - p.z) / (q.z - p.z);
      const Vec3 cut = view.project(corners[i] + (corners[(i + 1) % n] - corners[i]) * t);
      out.push_back({cut.x, cut.y});
    }
  }
  return out;
}

bool projectSegment(const SceneView& view, Vec3 a, Vec3 b, Vec2& fromPx, Vec2& toPx) {
  const float limit = view.nearClip() + kMargin;
  Vec3 pa = view.project(a), pb = view.project(b);
  if (pa.z < limit && pb.z < limit) return false;
  // At most one end is behind by now, so one cut is enough.
  if (pa.z < limit) pa = view.project(a + (b - a) * ((limit - pa.z) / (pb.z - pa.z)));
  else if (pb.z < limit) pb = view.project(b + (a - b) * ((limit - pb.z) / (pa.z - pb.z)));
  fromPx = {pa.x, pa.y};
  toPx = {pb.x, pb.y};
  return true;
}

}  // namespace pf
