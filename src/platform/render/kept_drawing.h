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
  /// Whether `id` was drawn with this key in the frame before (and notes it for this frame).
  bool still(std::uint64_t id, std::uint64_t key);
  /// Forgets things not drawn in this frame.
  void endFrame();

 private:
  struct Seen {
    std::uint64_t key;
    std::uint64_t frame;
  };
  std::unordered_map<std::uint64_t, Seen> seen_;
  std::uint64_t frame_ = 1;
};

/// One thing's drawing, kept when it stands still. While skip() is true the caller draws nothing:
/// the picture kept from an earlier frame has been drawn, or `bounds` lie wholly off the output.
class KeptDrawing {
 public:
  KeptDrawing(Surface& surface, StillKeeper& keeper, std::uint64_t id, std::uint64_t key, shapes::Rect bounds);
  ~KeptDrawing();
  KeptDrawing(const KeptDrawing&) = delete;
  KeptDrawing& operator=(const KeptDrawing&) = delete;
  bool skip() const { return skip_; }

 private:
  Surface& surface_;
  bool drawingKept_ = false;
  bool skip_ = false;
};

/// The smallest rectangle holding every point, grown by `margin` pixels on each side.
shapes::Rect boundsOf(std::initializer_list<std::span<const Vec2>> pointSets, float margin);

}  // namespace pf
