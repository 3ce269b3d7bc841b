#include "platform/render/raster_surface.h"

#include <algorithm>
#include <cmath>

namespace pf {

Vec2 RasterSurface::size() const {
  const PixelView v = pixels();
  return {static_cast<float>(v.width), static_cast<float>(v.height)};
}

void RasterSurface::clear(Rgba8 color) {
  batch_.clear();
  clearPixels(pixels(), color);
}

std::vector<std::uint32_t> RasterSurface::readPixels() const {
  const PixelView v = pixels();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height));
  for (int y = 0; y < v.height; ++y)
    std::copy_n(v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride, v.width,
                out.data() + static_cast<std::ptrdiff_t>(y) * v.width);
  return out;
}

PixelView RasterSurface::target() const { return drawingKept_ ? drawingKept_->view() : pixels(); }

void RasterSurface::flush() {
  if (batch_.empty()) return;
  rasterize(target(), batch_);
  batch_.clear();
}

void RasterSurface::fillRect(shapes::Rect rect, Rgba8 color) {
  flush();
  fillRectPixels(target(), rect, color);
}

void RasterSurface::ring(Vec2 center, float outer, float inner, Rgba8 color, float softness, Disc skip) {
  flush();
  fillRingPixels(target(), center, outer, inner, color, softness, skip);
}

void RasterSurface::polygons(std::span<const std::vector<Vec2>> rings, Rgba8 color) {
  flush();
  fillPolygonsPixels(target(), rings, color);
}

bool RasterSurface::beginKept(std::uint64_t id, std::uint64_t key, shapes::Rect bounds) {
  flush();
  if (drawingKept_) endKept();  // not nested: the one before ends here
  const PixelView frame = pixels();
  // The picture covers the bounds in whole pixels, cut to the frame.
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x))), y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
  const int x1 = std::min(frame.width, static_cast<int>(std::ceil(bounds.x + bounds.w)));
  const int y1 = std::min(frame.height, static_cast<int>(std::ceil(bounds.y + bounds.h)));
  Kept& k = kept_[id];
  k.lastUsed = frames_;
  if (x0 >= x1 || y0 >= y1) {
    // Off the frame: nothing to keep, and nothing of it shows.
    k.key = 0;
    k.w = k.h = 0;
    return false;
  }
  if (k.key == key && k.w > 0 && k.x == x0 && k.y == y0 && k.w == x1 - x0 && k.h == y1 - y0) {
    compositePixels(frame, k.view(), k.rows);
    return false;
  }
  k.key = key;
  k.x = x0;
  k.y = y0;
  k.w = x1 - x0;
  k.h = y1 - y0;
  k.pixels.assign(static_cast<std::size_t>(k.w) * static_cast<std::size_t>(k.h), 0u);
  drawingKept_ = &k;
  return true;
}

void RasterSurface::endKept() {
  if (!drawingKept_) return;
  flush();
  Kept* k = drawingKept_;
  drawingKept_ = nullptr;
  k->rows = usedColumns(k->view());
  compositePixels(pixels(), k->view(), k->rows);
}

void RasterSurface::endFrame() {
  flush();
  if (drawingKept_) endKept();
  ++frames_;
  // Pictures of things that moved or went away are dropped after a frame without use.
  std::erase_if(kept_, [&](const auto& kv) { return frames_ - kv.second.lastUsed > 1; });
}

bool RasterSurface::beginBackdrop(std::uint64_t key) {
  flush();
  const PixelView v = pixels();
  const bool changed = key != askedKey_;
  const bool changedBefore = backdropChanged_;
  askedKey_ = key;
  backdropChanged_ = changed;
  if (!backdrop_.empty() && key == backdropKey_ && v.width == backdropW_ && v.height == backdropH_) {
    for (int y = 0; y < v.height; ++y)
      std::copy_n(backdrop_.data() + static_cast<std::ptrdiff_t>(y) * v.width, v.width,
                  v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride);
    return false;
  }
  // A backdrop that changes frame after frame (the board flying with the camera) is not copied
  // each time: the copy would never be laid. The copy kept before stays good for its own key.
  keepBackdrop_ = !(changed && changedBefore);
  drawingBackdrop_ = true;
  return true;
}

bool RasterSurface::Layer::lay(std::uint64_t k, PixelView frame) const {
  if (pixels.empty() || k != key || frame.width != w || frame.height != h) return false;
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels.data() + static_cast<std::ptrdiff_t>(y) * w, w, frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride);
  return true;
}

void RasterSurface::Layer::keep(std::uint64_t k, PixelView frame) {
  key = k;
  w = frame.width;
  h = frame.height;
  pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride, w, pixels.data() + static_cast<std::ptrdiff_t>(y) * w);
}

bool RasterSurface::beginUnderlay(std::uint64_t key) {
  flush();
  if (underlay_.lay(key, pixels())) return false;
  underlayKey_ = key;
  drawingUnderlay_ = true;
  return true;
}

void RasterSurface::endUnderlay() {
  flush();
  if (!drawingUnderlay_) return;
  drawingUnderlay_ = false;
  // The underlay is the first thing on the frame: the frame so far is the underlay.
  underlay_.keep(underlayKey_, pixels());
}

void RasterSurface::endBackdrop() {
  flush();
  if (!drawingBackdrop_) return;
  drawingBackdrop_ = false;
  if (!keepBackdrop_) return;
  backdropKey_ = askedKey_;
  // The backdrop is the first thing on a cleared frame: the frame so far is the backdrop.
  const PixelView v = pixels();
  backdropW_ = v.width;
  backdropH_ = v.height;
  backdrop_.resize(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height));
  for (int y = 0; y < v.height; ++y)
    std::copy_n(v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride, v.width,
                backdrop_.data() + static_cast<std::ptrdiff_t>(y) * v.width);
}

}  // namespace pf
