#pragma once
// What a wooden piece is made of for drawing, worked out once from its outline and holes (in
// its local space) and kept while they stay the same: the convex parts that fill the wood, the
// outline and hole rims that get a darker edge, and the grain lines over the wood.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "art/art_namespace.h"
#include "platform/geometry/hole_circle.h"
#include "platform/math/vec.h"
#include "platform/render/painter_caches.h"

namespace boltfall::art {

/// Corners of the cuts the grain keeps out of (as the physics cuts the holes).
inline constexpr int kGrainHoleSegments = 16;
/// Corners of a hole as the wood is filled around it (the rim drawn over its edge is round).
inline constexpr int kDrawnHoleCorners = 24;

/// One short stroke of grain, local units.
struct GrainStroke {
  Vec2 a, b;
  /// 0..1: how dark the stroke is against the wood.
  float weight = 1;
};

struct PieceGeometry {
  /// Convex parts that cover the wood without overlapping (holes left open), as the physics
  /// cuts them; the grain is kept inside them.
  std::vector<std::vector<Vec2>> parts;
  /// The outline as given, repeated corners dropped.
  std::vector<Vec2> outline;
  /// The holes that are cut (see usableHoles in holed_polygon.h) and each one's outline: the
  /// wood is the outline minus these.
  std::vector<HoleCircle> usableHoles;
  std::vector<std::vector<Vec2>> holes;
  /// Grain strokes, every one inside the wood.
  std::vector<GrainStroke> grain;
  /// Different for every build of a cache (kept drawings of the piece tell builds apart by it).
  std::uint64_t version = 0;
};

/// The drawing of a piece. An outline that encloses no wood gives no parts.
PieceGeometry buildPieceGeometry(std::span<const Vec3> points, std::span<const HoleCircle> holes);

/// Geometry per piece, keyed by its renderer's id and rebuilt when its data changes. One lives in
/// each frame drawer (WorldPaint::caches) and is swept after every frame.
class PieceGeometryCache final : public PainterCache {
 public:
  void endFrame() override { sweep(); }
  /// The geometry for these points and holes, built now if not kept from an earlier frame.
  const PieceGeometry& get(std::uint64_t id, std::span<const Vec3> points, std::span<const HoleCircle> holes);
  /// Forgets pieces not asked for during the last `frames` calls of sweep().
  void sweep(int frames = 120);
  std::size_t size() const { return entries_.size(); }
  /// How many times geometry was built (a test sees the caching work).
  int builds() const { return builds_; }

 private:
  struct Entry {
    std::vector<Vec3> points;
    std::vector<HoleCircle> holes;
    PieceGeometry geometry;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t sweeps_ = 0;
  int builds_ = 0;
};

}  // namespace boltfall::art
