#include "platform/render/kept_drawing.h"

#include <algorithm>

#include "platform/render/surface.h"

namespace pf {

bool StillKeeper::still(std::uint64_t id, std::uint64_t key) {
  auto [it, fresh] = seen_.try_emplace(id, Seen{key, frame_});
  const bool same = !fresh && it->second.key == key && it->second.frame + 1 >= frame_;
  it->second = {key, frame_};
  return same;
}

void StillKeeper::endFrame() {
  std::erase_if(seen_, [&](const auto& kv) { return kv.second.frame < frame_; });
  ++frame_;
}

KeptDrawing::KeptDrawing(Surface& surface, StillKeeper& keeper, std::uint64_t id, std::uint64_t key,
                         shapes::Rect bounds)
    : surface_(surface) {
  if (!keeper.still(id, key)) {
    // Drawn straight into the frame: something wholly off it would show nothing at all.
    const Vec2 out = surface.size();
    skip_ = bounds.w > 0 && bounds.h > 0 &&
            (bounds.x + bounds.w <= 0 || bounds.y + bounds.h <= 0 || bounds.x >= out.x || bounds.y >= out.y);
    return;
  }
  drawingKept_ = surface.beginKept(id, key, bounds);
  skip_ = !drawingKept_;
}

KeptDrawing::~KeptDrawing() {
  if (drawingKept_) surface_.endKept();
}

shapes::Rect boundsOf(std::initializer_list<std::span<const Vec2>> pointSets, float margin) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (std::span<const Vec2> set : pointSets)
    for (Vec2 p : set) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  if (x0 > x1) return {};
  return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

}  // namespace pf
