/*
 * Builds outlines in local coordinates and passes each point through the placement, which gives
 * output pixels. Curves take their number of points from the radius multiplied by the placement's
 * scale, so the same local shape gets its detail from its size on the output.
 */
#include "platform/render/local_shapes.h"

#include <cmath>

#include "platform/render/shapes.h"

namespace pf::local {

std::vector<Vec2> map(const Affine2& at, std::span<const Vec2> points) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back(at.apply(p));
  return out;
}

std::vector<Vec2> circle(const Affine2& at, Vec2 center, float radius) {
  return map(at, shapes::circlePoints(center, radius, shapes::segmentsFor(radius * at.scale())));
}

std::vector<Vec2> arc(const Affine2& at, Vec2 center, float radius, float fromRadians, float toRadians) {
  const float sweep = toRadians - fromRadians;
  // The added step makes up for truncation: if segmentsFor gives 32, a quarter turn comes to just
  // under 8, is cut to 7 and ends as 8 steps, hence 9 points with both ends included.
  const int steps = std::max(2, static_cast<int>(static_cast<float>(shapes::segmentsFor(radius * at.scale())) *
                                                 std::fabs(sweep) / 6.2832f) + 1);
  std::vector<Vec2> out;
  out.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const float a = fromRadians + sweep * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back(at.apply({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius}));
  }
  return out;
}

std::vector<Vec2> rect(const Affine2& at, Vec2 min, Vec2 max, float radius) {
  // Rounded corners are worked out at output scale, so they get enough corners of their own.
  const float s = std::max(at.scale(), 1e-6f);
  const shapes::Rect r{min.x * s, min.y * s, (max.x - min.x) * s, (max.y - min.y) * s};
  std::vector<Vec2> out = shapes::roundedRectPoints(r, radius * s);
  // The points are divided by s first, since the placement applies the scale itself.
  for (Vec2& p : out) p = at.apply(p * (1 / s));
  return out;
}

std::vector<Vec2> bar(const Affine2& at, Vec2 center, float length, float width, float angleRadians) {
  const Vec2 u{std::cos(angleRadians), std::sin(angleRadians)}, v{-u.y, u.x};
  const Vec2 a = u * (length / 2), b = v * (width / 2);
  // The corners run around the perimeter: length 4, width 2 and angle 0 about the origin give (-2,
  // -1), (2, -1), (2, 1), (-2, 1).
  const Vec2 corners[4] = {center - a - b, center + a - b, center + a + b, center - a + b};
  return map(at, corners);
}

}  // namespace pf::local
