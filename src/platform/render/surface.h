#pragma once
// Where a frame is drawn: the screen behind the renderer (a window or an off-screen picture).
// The scene and interface drawing talk only to this, never to the graphics library itself.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/batch.h"
#include "platform/render/raster.h"
#include "platform/render/rgba.h"
#include "platform/render/shapes.h"

namespace pf {

/// A line (or lines, split at '\n') of interface text, centred on a point.
struct TextDraw {
  std::string_view text;
  /// Output pixels.
  Vec2 center;
  /// The box the text must fit in, output pixels: larger text is drawn smaller until it fits; a
  /// line too wide for a box with room for more lines is first broken between words.
  Vec2 box;
  /// Height of the font's em in output pixels.
  float pixelSize = 32;
  Color color;
};

class Surface {
 public:
  virtual ~Surface() = default;

  /// Called first in every frame (a window's output may have been resized since the last).
  virtual void beginFrame() {}
  /// Output size in pixels.
  virtual Vec2 size() const = 0;
  /// Fills the whole output.
  virtual void clear(Rgba8 color) = 0;
  /// Geometry collects here and is drawn, in order with text and rectangles, at the next flush.
  Batch& batch() { return batch_; }
  /// Draws what the batch holds and empties it.
  virtual void flush() = 0;
  /// Until called again, triangles of one colour drawn into the frame leave the pixels whose
  /// centres lie in `rect` (output pixels) alone, for the caller draws something opaque over
  /// all of them next (empty: none are left). Only a speed-up: a surface may draw them anyway.
  /// Flushes first.
  virtual void hideUnder(shapes::Rect rect) {
    flush();
    (void)rect;
  }
  /// An axis-aligned rectangle (a fast path for large plain areas); flushes first.
  virtual void fillRect(shapes::Rect rect, Rgba8 color) = 0;
  /// A ring between radii `inner` and `outer` in pixels (inner 0: a disc), edges fading over
  /// `softness` pixels (1: crisp and smooth), leaving out what `skip` covers; flushes first.
  virtual void ring(Vec2 center, float outer, float inner, Rgba8 color, float softness = 1, Disc skip = {}) = 0;
  /// Closed polygons filled together by the even-odd rule (an outline and its holes), hard
  /// edges; flushes first.
  virtual void polygons(std::span<const std::vector<Vec2>> rings, Rgba8 color) = 0;
  /// Text in the interface's typeface; flushes first.
  virtual void text(const TextDraw& text) = 0;

  /// The backdrop (what lies still under everything) is drawn once and kept while `key` stays the same.
  /// True: the caller draws it now into the batch and then calls endBackdrop(). False: the kept
  /// picture has been drawn.
  virtual bool beginBackdrop(std::uint64_t key) = 0;
  virtual void endBackdrop() = 0;

  /// The bottom of the backdrop, which changes far less often than the rest (the whole output's
  /// ground, under a board that flies with the camera), kept while `key` stays the same. Between
  /// beginBackdrop() and endBackdrop(), before anything else is drawn. True: the caller draws it
  /// now over the whole output and then calls endUnderlay(). False: the kept one has been laid.
  virtual bool beginUnderlay(std::uint64_t /*key*/) { return true; }
  virtual void endUnderlay() { flush(); }

  /// Kept drawings of things that stand still. True: the caller draws the thing now (into a
  /// picture of `bounds`, output pixels, kept under `id` and `key` and laid over the frame at
  /// endKept()). False: the picture kept for `id` under this same key has been laid over the
  /// frame, and there is nothing to draw. A thing's key must change whenever anything its
  /// drawing depends on does; only shapes go into a kept picture, not text.
  virtual bool beginKept(std::uint64_t id, std::uint64_t key, shapes::Rect bounds) = 0;
  virtual void endKept() = 0;

  /// Pictures of things that move with the camera (see MovingLook). Laid: the picture kept for
  /// `id` under `look` has been laid where `anchors` (output pixels) now put it, faded by
  /// `opacity`. DrawNow: the caller draws the thing now, opaque, as it would into the frame; it
  /// goes into a picture of `bounds` kept for later frames and is laid faded at endMoving().
  /// Direct: the caller draws it straight into the frame, as ever.
  enum class MovingPicture { Laid, DrawNow, Direct };
  virtual MovingPicture beginMoving(std::uint64_t /*id*/, std::uint64_t /*look*/, std::span<const Vec2> /*anchors*/,
                                    shapes::Rect /*bounds*/, float /*opacity*/) {
    return MovingPicture::Direct;
  }
  virtual void endMoving() {}

  /// Called once a frame is complete: forgets kept pictures not used in it, old text lines.
  virtual void endFrame() = 0;
  /// The frame's pixels, row by row from the top-left, each 0xAARRGGBB.
  virtual std::vector<std::uint32_t> readPixels() const = 0;
  /// Writes the last complete frame as a PNG; false, logged, on failure.
  virtual bool savePng(const std::filesystem::path& file) = 0;
  /// Shows the frame (a window); nothing for an off-screen picture.
  virtual void present() = 0;

 protected:
  Batch batch_;
};

}  // namespace pf
