#pragma once
// A surface that draws with our own rasteriser into 32-bit pixels held by a subclass (an
// off-screen picture, or the frame sent to a window). It keeps the backdrop as a copy of its
// pixels, and still things as premultiplied pictures of their own.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/raster.h"
#include "platform/render/surface.h"

namespace pf {

class RasterSurface : public Surface {
 public:
  Vec2 size() const override;
  void clear(Rgba8 color) override;
  void flush() override;
  void hideUnder(shapes::Rect rect) override;
  void fillRect(shapes::Rect rect, Rgba8 color) override;
  void ring(Vec2 center, float outer, float inner, Rgba8 color, float softness = 1, Disc skip = {}) override;
  void polygons(std::span<const std::vector<Vec2>> rings, Rgba8 color) override;
  bool beginBackdrop(std::uint64_t key) override;
  void endBackdrop() override;
  bool beginUnderlay(std::uint64_t key) override;
  void endUnderlay() override;
  bool beginKept(std::uint64_t id, std::uint64_t key, shapes::Rect bounds) override;
  void endKept() override;
  MovingPicture beginMoving(std::uint64_t id, std::uint64_t look, std::span<const Vec2> anchors, shapes::Rect bounds,
                            float opacity) override;
  void endMoving() override;
  void endFrame() override;

  /// How much larger than it shows a moving picture is drawn, and how far it may then grow or
  /// shrink on the output before it is drawn again (so it is never laid larger than drawn).
  /// Output pixels per picture pixel, at most and at least: a picture laid nearly at its own
  /// size would blur its thinnest lines, one laid much smaller would shimmer.
  static constexpr float kMovingOversize = 1.4f;
  static constexpr float kMovingLargest = 0.85f;
  static constexpr float kMovingSmallest = 0.55f;

  std::vector<std::uint32_t> readPixels() const override;
  /// Kept pictures held now.
  std::size_t keptCount() const { return kept_.size(); }
  /// Pictures of moving things held now, and how many times one was drawn.
  std::size_t movingCount() const { return moving_.size(); }
  int movingDrawn() const { return movingDrawn_; }

 protected:
  /// The pixels of the frame being drawn (they may move when the output is resized).
  virtual PixelView pixels() const = 0;

 private:
  struct Kept {
    std::uint64_t key = 0;
    std::vector<std::uint32_t> pixels;
    int x = 0, y = 0, w = 0, h = 0;
    std::uint64_t lastUsed = 0;
    std::vector<std::pair<int, int>> rows;  // the used columns of each row
    /// Found when the picture is first laid again (one drawn anew each frame never needs them).
    PlainStretches plain;
    PixelView view() { return {pixels.data(), w, h, w, x, y}; }
  };
  /// Where shapes go now: a kept picture being drawn, or the frame.
  PixelView target() const;

  std::unordered_map<std::uint64_t, Kept> kept_;
  Kept* drawingKept_ = nullptr;
  /// A picture of something that moves with the camera: drawn at `oversize` times its size on
  /// the output of the frame it was drawn in, its pixel (0, 0) at output point `origin` there.
  struct Moving {
    std::uint64_t look = 0;
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    Vec2 origin;
    float oversize = 1;
    std::vector<Vec2> anchors;
    std::vector<std::pair<int, int>> rows;
    std::uint64_t lastUsed = 0, drawnAt = 0, directUntil = 0;
    float opacity = 1;
    PixelView view() { return {pixels.data(), w, h, w, 0, 0}; }
    /// Output point of the frame it was drawn in to its picture pixels.
    Vec2 toPicture(Vec2 p) const { return (p - origin) * oversize; }
  };
  std::unordered_map<std::uint64_t, Moving> moving_;
  Moving* drawingMoving_ = nullptr;
  shapes::Rect hidden_;
  int movingDrawn_ = 0;
  std::uint64_t frames_ = 0;
  /// A full frame of pixels kept under a key.
  struct Layer {
    std::vector<std::uint32_t> pixels;
    /// For each row: whether all its pixels are the same (then laid by filling, which moves half
    /// the memory a copy does).
    std::vector<std::uint8_t> flatRows;
    std::uint64_t key = 0;
    int w = 0, h = 0;
    /// Copies the layer into the frame when it was kept under `key` at the frame's size.
    bool lay(std::uint64_t key, PixelView frame) const;
    /// Keeps the frame as it is now.
    void keep(std::uint64_t key, PixelView frame);
  };
  Layer underlay_;
  std::uint64_t underlayKey_ = 0;
  bool drawingUnderlay_ = false;
  std::vector<std::uint32_t> backdrop_;
  std::uint64_t backdropKey_ = 0;
  int backdropW_ = 0, backdropH_ = 0;
  bool drawingBackdrop_ = false;
  bool keepBackdrop_ = false;
  std::uint64_t askedKey_ = 0;     // the backdrop key of the frame before
  bool backdropChanged_ = false;   // that key differed from the one before it
};

}  // namespace pf
