/*
 * Evaluates one cubic span between two points and chains such spans into a polyline, dropping
 * consecutive repeats first.
 */
#include "platform/path/catmull_rom.h"

#include <algorithm>

namespace pf {

Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

std::vector<Vec3> sampleCatmullRom(std::span<const Vec3> points, int samplesPerSpan) {
  std::vector<Vec3> p;
  p.reserve(points.size());
  for (Vec3 q : points)
    if (p.empty() || !(q == p.back())) p.push_back(q);
  if (p.size() < 2) return p;

  const int samples = std::max(1, samplesPerSpan);
  std::vector<Vec3> out;
  out.reserve((p.size() - 1) * static_cast<std::size_t>(samples) + 1);
  out.push_back(p.front());
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    // The end spans need an outer neighbour. For two points at x = 0 and x = 2, before is 0 - 2 =
    // -2 and after is 4 - 0 = 4, so the samples lie evenly on a straight line.
    const Vec3 before = i > 0 ? p[i - 1] : p[0] * 2.0f - p[1];
    const Vec3 after = i + 2 < p.size() ? p[i + 2] : p[i + 1] * 2.0f - p[i];
    for (int k = 1; k < samples; ++k)
      out.push_back(catmullRom(before, p[i], p[i + 1], after, static_cast<float>(k) / static_cast<float>(samples)));
    out.push_back(p[i + 1]);  // exactly on the point, not a rounding away from it
  }
  return out;
}

}  // namespace pf
