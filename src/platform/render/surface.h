#pragma once
// Where a frame is drawn: the screen behind the renderer (a window or an off-screen picture).
// The scene and interface drawing talk only to this, never to the graphics library itself.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/math/vec.h"
#include "platform/render/batch.h"
#include "platform/render/rgba.h"
#include "platform/render/shapes.h"

namespace pf {

/// A line (or lines, split at '\n') of interface text, centred on a point.
struct TextDraw {
  std::string_view text;
  /// Output pixels.
  Vec2 center;
  /// The box the text must fit in, output pixels: larger text is drawn smaller until it fits.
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
  /// An axis-aligned rectangle (a fast path for large plain areas); flushes first.
  virtual void fillRect(shapes::Rect rect, Rgba8 color) = 0;
  /// Text in the interface's typeface; flushes first.
  virtual void text(const TextDraw& text) = 0;

  /// The backdrop (felt, board plate, holes) is drawn once and kept while `key` stays the same.
  /// True: the caller draws it now into the batch and then calls endBackdrop(). False: the kept
  /// picture has been drawn.
  virtual bool beginBackdrop(std::uint64_t key) = 0;
  virtual void endBackdrop() = 0;

  /// Called once a frame is complete (the text cache forgets old lines here).
  virtual void endFrame() = 0;
  /// Writes the last complete frame as a PNG; false, logged, on failure.
  virtual bool savePng(const std::filesystem::path& file) = 0;
  /// Shows the frame (a window); nothing for an off-screen picture.
  virtual void present() = 0;

 protected:
  Batch batch_;
};

}  // namespace pf
