#pragma once
// A surface that draws with our own triangle filler into 32-bit pixels held by a subclass (an
// off-screen picture, or the frame sent to a window), and keeps the backdrop as a copy of its
// pixels.
#include <cstdint>
#include <vector>

#include "platform/render/raster.h"
#include "platform/render/surface.h"

namespace pf {

class RasterSurface : public Surface {
 public:
  Vec2 size() const override;
  void clear(Rgba8 color) override;
  void flush() override;
  void fillRect(shapes::Rect rect, Rgba8 color) override;
  bool beginBackdrop(std::uint64_t key) override;
  void endBackdrop() override;

 protected:
  /// The pixels of the frame being drawn (they may move when the output is resized).
  virtual PixelView pixels() const = 0;

 private:
  std::vector<std::uint32_t> backdrop_;
  std::uint64_t backdropKey_ = 0;
  int backdropW_ = 0, backdropH_ = 0;
  bool drawingBackdrop_ = false;
};

}  // namespace pf
