#include "platform/render/raster_surface.h"

#include <algorithm>

namespace pf {

Vec2 RasterSurface::size() const {
  const PixelView v = pixels();
  return {static_cast<float>(v.width), static_cast<float>(v.height)};
}

void RasterSurface::clear(Rgba8 color) {
  batch_.clear();
  clearPixels(pixels(), color);
}

void RasterSurface::flush() {
  if (batch_.empty()) return;
  rasterize(pixels(), batch_);
  batch_.clear();
}

void RasterSurface::fillRect(shapes::Rect rect, Rgba8 color) {
  flush();
  fillRectPixels(pixels(), rect, color);
}

bool RasterSurface::beginBackdrop(std::uint64_t key) {
  flush();
  const PixelView v = pixels();
  if (!backdrop_.empty() && key == backdropKey_ && v.width == backdropW_ && v.height == backdropH_) {
    for (int y = 0; y < v.height; ++y)
      std::copy_n(backdrop_.data() + static_cast<std::ptrdiff_t>(y) * v.width, v.width,
                  v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride);
    return false;
  }
  backdropKey_ = key;
  drawingBackdrop_ = true;
  return true;
}

void RasterSurface::endBackdrop() {
  flush();
  if (!drawingBackdrop_) return;
  drawingBackdrop_ = false;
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
