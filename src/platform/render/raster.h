#pragma once
// Our own rasteriser: draws a batch (triangles and edge quads), rings and filled polygons
// straight into 32-bit pixels, blending over what is there. Pixels hold premultiplied colour,
// so the same drawing works on an opaque frame and on a transparent picture that is later laid
// over the frame (a kept drawing of something that did not move).
//
// Pixels whose centres lie inside a shape are drawn; shapes that share an edge share no pixel
// and leave no gap, so a translucent shape cut in pieces shows no seams. (SDL's own software
// renderer makes a temporary picture for every blended triangle, far too slow for thousands of
// small ones.)
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/render/batch.h"
#include "platform/render/rgba.h"
#include "platform/render/shapes.h"

namespace pf {

/// Pixels to draw into: each 0xAARRGGBB with premultiplied colour, rows `stride` pixels apart.
/// Borrowed. Pixel [0] stands at output pixel (x, y): shapes are given in output pixels.
struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;
  int x = 0, y = 0;
};

/// A circle on the output, pixels.
struct Disc {
  Vec2 center;
  float radius = 0;
};

constexpr std::uint32_t packArgb(Rgba8 c) {
  return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

/// Every pixel to `color` (opaque), or to nothing at all with `transparent`.
void clearPixels(PixelView view, Rgba8 color, bool transparent = false);
/// Pixels whose centres lie in the rectangle, blended with `color`.
void fillRectPixels(PixelView view, shapes::Rect rect, Rgba8 color);
/// Every triangle and edge quad of the batch, in order. Pixels whose centres lie in `hidden`
/// (output pixels; empty: none) are left alone by triangles of one colour: what something
/// opaque drawn next covers anyway. Every other pixel comes out exactly as without it.
void rasterize(PixelView view, const Batch& batch, shapes::Rect hidden = {});
/// The same drawing, pixel for pixel, worked out the long way: each row of a shape placed on its
/// own and each pixel of a faded edge found alike. Slower; what rasterize() is checked against.
void rasterizeRowByRow(PixelView view, const Batch& batch, shapes::Rect hidden = {});
/// A ring between radii `inner` and `outer` (inner 0: a disc), its edges fading over `softness`
/// pixels centred on each radius (1 gives a crisp, smooth edge; more gives a soft glow or shadow).
/// Pixels whose centres lie inside `skip` are left alone (what something opaque drawn next
/// covers anyway, such as a round head over most of its shadow).
void fillRingPixels(PixelView view, Vec2 center, float outer, float inner, Rgba8 color, float softness,
                    Disc skip = {});
/// Closed polygons filled together by the even-odd rule (an outline and the holes inside it),
/// edges hard.
void fillPolygonsPixels(PixelView view, std::span<const std::vector<Vec2>> rings, Rgba8 color);
/// Lays the premultiplied picture `picture` over `view` where their output pixels meet. With
/// `rows`, only columns [first, second) of each picture row are laid (see usedColumns).
void compositePixels(PixelView view, PixelView picture, std::span<const std::pair<int, int>> rows = {});
/// Lays the premultiplied picture `picture` over `view` at another size: its pixel (i, j) covers
/// output pixels from `offset` + (i, j) * `scale` on, sampled bilinearly at each view pixel's
/// centre and faded by `opacity` (0..1). `rows` as for compositePixels (empty: every column).
/// The picture's own x, y are not used; its pixels must be readable eight past any of its own
/// (a buffer with that much room after its last row).
void compositeScaledPixels(PixelView view, PixelView picture, std::span<const std::pair<int, int>> rows, float scale,
                           Vec2 offset, float opacity = 1);
/// The same, pixel for pixel, looking for stretches of one clear or opaque pixel only four
/// pixels at a time; what compositeScaledPixels() is checked against.
void compositeScaledPixelsByFours(PixelView view, PixelView picture, std::span<const std::pair<int, int>> rows,
                                  float scale, Vec2 offset, float opacity = 1);
/// For each row of a picture, the columns between its first and last pixel that hold anything.
std::vector<std::pair<int, int>> usedColumns(PixelView picture);

/// The long stretches of a picture's rows that are all opaque or all clear (no pixel at all),
/// found once for a picture that is then laid frame after frame.
struct PlainStretches {
  struct Stretch {
    int begin = 0, end = 0;  // picture columns [begin, end)
    bool opaque = false;
  };
  /// Row by row, left to right.
  std::vector<Stretch> stretches;
  /// Row y's stretches are [rowStart[y], rowStart[y + 1]) (empty: none found).
  std::vector<std::uint32_t> rowStart;
};
PlainStretches plainStretches(PixelView picture);
/// The same as compositePixels(view, picture, rows), pixel for pixel, copying the picture's
/// opaque stretches and passing over its clear ones instead of looking at their pixels; `plain`
/// must have been found on this picture as it is now.
void compositePixels(PixelView view, PixelView picture, std::span<const std::pair<int, int>> rows,
                     const PlainStretches& plain);

}  // namespace pf
