/*
 * Decides, for one thing in one frame, whether its drawing goes into a kept picture, into a moving
 * picture, straight into the frame, or nowhere. The keeper compares this frame's key with the last
 * one noted, and the KeptDrawing constructor turns the answer into skip() and opacity(). Whatever
 * picture the constructor opens stays open until the destructor, so the object must live until the
 * caller has finished drawing.
 */
#include "platform/render/kept_drawing.h"

#include <algorithm>

#include "platform/render/surface.h"

namespace pf {

// Keys A, B, C, C, D in successive frames give Fresh, Moved, Moving, Still, Moved: one still frame
// resets the run of changes.
StillKeeper::Motion StillKeeper::motion(std::uint64_t id, std::uint64_t key) {
  auto [it, fresh] = seen_.try_emplace(id, Seen{key, frame_});
  Seen& s = it->second;
  Motion m = Motion::Fresh;
  if (!fresh && s.frame + 1 >= frame_) {
    if (s.key == key) {
      m = Motion::Still;
    } else {
      m = s.changed ? Motion::Moving : Motion::Moved;
    }
  }
  s = {key, frame_, m == Motion::Moved || m == Motion::Moving};
  return m;
}

void StillKeeper::endFrame() {
  // Erasing must come before the increment: afterwards every entry would look old and all would be
  // forgotten.
  std::erase_if(seen_, [&](const auto& kv) { return kv.second.frame < frame_; });
  ++frame_;
}

namespace {

// Bounds without width or height never count as off the output, while bounds that only touch its
// border do.
bool offOutput(const Surface& surface, shapes::Rect bounds) {
  const Vec2 out = surface.size();
  return bounds.w > 0 && bounds.h > 0 &&
         (bounds.x + bounds.w <= 0 || bounds.y + bounds.h <= 0 || bounds.x >= out.x || bounds.y >= out.y);
}

}  // namespace

KeptDrawing::KeptDrawing(Surface& surface, StillKeeper& keeper, std::uint64_t id, std::uint64_t key,
                         shapes::Rect bounds)
    : surface_(surface) {
  if (!keeper.still(id, key)) {
    // Drawn straight into the frame: something wholly off it would show nothing at all.
    skip_ = offOutput(surface, bounds);
    return;
  }
  // False means there is nothing to draw and no picture was opened, so the destructor must not end
  // one.
  drawingKept_ = surface.beginKept(id, key, bounds);
  skip_ = !drawingKept_;
}

KeptDrawing::KeptDrawing(Surface& surface, StillKeeper& keeper, std::uint64_t id, std::uint64_t key,
                         shapes::Rect bounds, const MovingLook& moving)
    : surface_(surface), opacity_(moving.opacity) {
  const StillKeeper::Motion motion = keeper.motion(id, key);
  if (motion == StillKeeper::Motion::Still) {
    drawingKept_ = surface.beginKept(id, key, bounds);
    skip_ = !drawingKept_;
    return;
  }
  skip_ = offOutput(surface, bounds);
  // Only what has moved two frames running (a camera flight, not a single step) is drawn into
  // a moving picture: a thing drawn once or standing still looks exactly as it always did.
  if (skip_ || motion != StillKeeper::Motion::Moving) return;
  switch (surface.beginMoving(id, moving.look, moving.anchors, bounds, moving.opacity)) {
    case Surface::MovingPicture::Laid:
      skip_ = true;
      break;
    // The picture is drawn opaque because the fade was passed to beginMoving; drawing with it here
    // as well would apply it twice.
    case Surface::MovingPicture::DrawNow:
      drawingMoving_ = true;
      opacity_ = 1;
      break;
    case Surface::MovingPicture::Direct:
      break;
  }
}

KeptDrawing::~KeptDrawing() {
  if (drawingKept_) surface_.endKept();
  if (drawingMoving_) surface_.endMoving();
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
  // Without a single point the starting extremes stay crossed, and the margin must not be applied
  // to them.
  if (x0 > x1) return {};
  return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

}  // namespace pf
