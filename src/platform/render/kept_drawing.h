#pragma once
// Things that stand still are drawn once into a kept picture and only laid over the frame after
// that (see Surface::beginKept). A thing qualifies once it is drawn with the same key two frames
// running; something that moves every frame is drawn straight into the frame instead, which is
// cheaper than making a picture it would throw away.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <unordered_map>

#include "platform/math/vec.h"
#include "platform/render/placement.h"
#include "platform/render/shapes.h"

namespace pf {

class Surface;

/// Builds a key from everything a drawing depends on (exact bits: any change makes a new key).
class DrawKey {
 public:
  DrawKey& add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h_ ^= (v >> (i * 8)) & 0xff;
      h_ *= 1099511628211ull;
    }
    return *this;
  }
  DrawKey& add(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return add(std::uint64_t{bits});
  }
  DrawKey& add(Vec2 v) { return add(v.x).add(v.y); }
  DrawKey& add(Vec3 v) { return add(v.x).add(v.y).add(v.z); }
  DrawKey& add(Color c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
  DrawKey& add(const Affine2& a) { return add(a.origin).add(a.ax).add(a.ay); }
  std::uint64_t value() const { return h_ ? h_ : 1; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

/// Remembers each thing's key from the frame before.
class StillKeeper {
 public:
  enum class Motion {
    Fresh,   ///< not drawn in the frame before
    Still,   ///< drawn with this key in the frame before
    Moved,   ///< drawn with another key in the frame before, which it had had the frame before that
    Moving,  ///< its key changed in this frame and in the one before too
  };
  /// How `id` drew in the frames before (and notes this frame's key).
  Motion motion(std::uint64_t id, std::uint64_t key);
  /// Whether `id` was drawn with this key in the frame before (and notes it for this frame).
  bool still(std::uint64_t id, std::uint64_t key) { return motion(id, key) == Motion::Still; }
  /// Forgets things not drawn in this frame.
  void endFrame();

 private:
  struct Seen {
    std::uint64_t key;
    std::uint64_t frame;
    bool changed = false;  // its key then differed from the frame before's
  };
  std::unordered_map<std::uint64_t, Seen> seen_;
  std::uint64_t frame_ = 1;
};

/// What lets a thing that moves with the camera be drawn once and laid at its new place and size
/// in the frames after (see Surface::beginMoving): it must look the same wherever it is, up to
/// a uniform scale and a shift on the output.
struct MovingLook {
  /// Everything the drawing depends on but its placement and its opacity.
  std::uint64_t look = 0;
  /// Points of the thing on the output, pixels (its box's corners, say; the same points every
  /// frame): their new places tell how far the picture moved and grew, and whether that is all.
  std::span<const Vec2> anchors;
  /// The thing's opacity, 0..1; a picture of it is drawn opaque and laid faded.
  float opacity = 1;
};

/// One thing's drawing, kept when it stands still. While skip() is true the caller draws nothing:
/// the picture kept from an earlier frame has been drawn, or `bounds` lie wholly off the output.
/// With a MovingLook, a thing that moves frame after frame may be drawn into a picture laid
/// scaled in later frames; the caller then draws with opacity() instead of its own.
class KeptDrawing {
 public:
  KeptDrawing(Surface& surface, StillKeeper& keeper, std::uint64_t id, std::uint64_t key, shapes::Rect bounds);
  KeptDrawing(Surface& surface, StillKeeper& keeper, std::uint64_t id, std::uint64_t key, shapes::Rect bounds,
              const MovingLook& moving);
  ~KeptDrawing();
  KeptDrawing(const KeptDrawing&) = delete;
  KeptDrawing& operator=(const KeptDrawing&) = delete;
  bool skip() const { return skip_; }
  /// The opacity to draw with: the MovingLook's, or 1 while drawing a moving picture (laid
  /// faded). 1 without a MovingLook.
  float opacity() const { return opacity_; }

 private:
  Surface& surface_;
  bool drawingKept_ = false;
  bool drawingMoving_ = false;
  bool skip_ = false;
  float opacity_ = 1;
};

/// The smallest rectangle holding every point, grown by `margin` pixels on each side.
shapes::Rect boundsOf(std::initializer_list<std::span<const Vec2>> pointSets, float margin);

}  // namespace pf
