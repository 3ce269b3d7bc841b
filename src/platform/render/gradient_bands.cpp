/*
 * Works from a polygon's smallest y to its largest, each pass cutting one band off what is left,
 * filling it in a single colour and handing the remainder to the next pass. Both pieces of a cut
 * include the points on the line itself, so neighbouring bands meet without a gap.
 */
#include "platform/render/gradient_bands.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/shapes.h"

namespace pf::shapes {
namespace {

// The part of a convex polygon on one side of the line y = limit (below it when `keepBelow`).
void cutAt(const std::vector<Vec2>& in, float limit, bool keepBelow, std::vector<Vec2>& out) {
  out.clear();
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = in[i], q = in[(i + 1) % n];
    const bool pIn = keepBelow ? p.y >= limit : p.y <= limit;
    const bool qIn = keepBelow ? q.y >= limit : q.y <= limit;
    if (pIn) out.push_back(p);
    // The two tests differ only when p.y and q.y do, so the division is never by zero. From (0, 0)
    // to (10, 20) with limit 5, the crossing is (2.5, 5).
    if (pIn != qIn) out.push_back({p.x + (q.x - p.x) * (limit - p.y) / (q.y - p.y), limit});
  }
}

Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

}  // namespace

void fillConvexBands(Batch& batch, std::span<const Vec2> polygon, Rgba8 top, Rgba8 bottom, float bandPixels) {
  if (polygon.size() < 3) return;
  float y0 = 1e30f, y1 = -1e30f;
  for (Vec2 p : polygon) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!(y1 > y0) || !std::isfinite(y0) || !std::isfinite(y1)) return;
  // A height of 100 at 6 pixels a band gives 16 bands of 6.25 pixels.
  const int bands = std::clamp(static_cast<int>((y1 - y0) / std::max(1.0f, bandPixels)), 1, 256);
  std::vector<Vec2> rest(polygon.begin(), polygon.end()), band, below;
  for (int i = 0; i < bands && rest.size() >= 3; ++i) {
    // The last limit lies past y1, so rounding cannot leave a sliver unfilled.
    const float limit = i + 1 == bands ? y1 + 1 : y0 + (y1 - y0) * static_cast<float>(i + 1) / static_cast<float>(bands);
    cutAt(rest, limit, false, band);
    cutAt(rest, limit, true, below);
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(bands);
    if (band.size() >= 3) fillConvex(batch, band, mix(top, bottom, t), 0);
    rest.swap(below);
  }
}

}  // namespace pf::shapes
