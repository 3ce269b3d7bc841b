#pragma once
// Our own triangle filler: draws a batch straight into 32-bit pixels with colours blended across
// each triangle and straight-alpha blending over what is there. Triangles that share an edge
// share no pixel and leave no gap between them, so a translucent shape cut into triangles shows
// no seams. (SDL's software renderer makes a temporary picture for every blended triangle,
// which is far too slow for thousands of small ones.)
#include <cstdint>

#include "platform/render/batch.h"
#include "platform/render/rgba.h"
#include "platform/render/shapes.h"

namespace pf {

/// Pixels to draw into: each 0xAARRGGBB, rows `stride` pixels apart. Borrowed.
struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;
};

constexpr std::uint32_t packArgb(Rgba8 c) {
  return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

/// Every pixel to `color` (opaque).
void clearPixels(PixelView view, Rgba8 color);
/// Pixels whose centres lie in the rectangle, blended with `color`.
void fillRectPixels(PixelView view, shapes::Rect rect, Rgba8 color);
/// Every triangle of the batch, in order. Pixels whose centres lie inside a triangle are drawn.
void rasterize(PixelView view, const Batch& batch);

}  // namespace pf
