// Polygons with holes, filled row by row by the even-odd rule.
#include <vector>

#include "platform/render/raster.h"
#include "platform/render/raster_common.h"

namespace pf {

using namespace raster;

void fillPolygonsPixels(PixelView v, std::span<const std::vector<Vec2>> rings, Rgba8 color) {
  if (!v.pixels || color.a == 0) return;
  const Vec2 origin{static_cast<float>(v.x), static_cast<float>(v.y)};
  struct Side {
    Edge edge;
    float top, bottom;
  };
  // Kept between calls: outlines are filled twice a frame each, and these would be made every time.
  thread_local std::vector<Side> edges;
  thread_local std::vector<const Side*> active;
  thread_local std::vector<float> xs;
  edges.clear();
  active.clear();
  for (const auto& ring : rings)
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const Vec2 a = ring[i] - origin, b = ring[(i + 1) % ring.size()] - origin;
      if (!near(a) || !near(b)) return;
      if (a.y == b.y) continue;  // crosses no row centre it does not lie on
      edges.push_back({edgeOf(a, b), std::min(a.y, b.y), std::max(a.y, b.y)});
    }
  if (edges.empty()) return;
  // Edges by their tops; each row takes in the edges that begin above it and drops those ended.
  std::sort(edges.begin(), edges.end(), [](const Side& l, const Side& r) { return l.top < r.top; });
  float bottom = edges.front().bottom;
  for (const Side& e : edges) bottom = std::max(bottom, e.bottom);
  auto [y0, y1] = rowsBetween(edges.front().top, bottom, v.height);
  std::size_t next = 0;
  for (int y = y0; y < y1; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    while (next < edges.size() && edges[next].top <= yc) active.push_back(&edges[next++]);
    std::erase_if(active, [yc](const Side* e) { return e->bottom <= yc; });
    xs.clear();
    for (const Side* e : active) xs.push_back(crossingAt(e->edge, yc));
    std::sort(xs.begin(), xs.end());
    std::uint32_t* row = rowOf(v, y);
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      auto [x0, x1] = columnsBetween(xs[i], xs[i + 1], v.width);
      if (x0 < x1) spanUniform(row, x0, x1, color);
    }
  }
}

}  // namespace pf
