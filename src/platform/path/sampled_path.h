#pragma once
// A path as a polyline measured along its length, so a follower can move by metres: the point
// and the direction at any distance from the start.
#include <span>
#include <vector>

#include "platform/math/vec.h"

namespace pf {

class SampledPath {
 public:
  SampledPath() = default;
  /// The polyline through `points` in order (world metres).
  explicit SampledPath(std::span<const Vec3> points);

  /// No points at all.
  bool empty() const { return points_.empty(); }
  /// Metres from the first point to the last along the polyline (0 for fewer than two).
  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  /// The point `distance` metres along, clamped to the ends. The origin for an empty path.
  Vec3 pointAt(float distance) const;
  /// The unit direction of travel `distance` metres along (the piece it lies on; at a joint the
  /// piece ahead); zero when the path has no length.
  Vec3 directionAt(float distance) const;
  const std::vector<Vec3>& points() const { return points_; }

 private:
  /// The piece (index of its first point) that `distance` lies on.
  std::size_t pieceAt(float distance) const;
  std::vector<Vec3> points_;
  std::vector<float> cumulative_;  // metres from the start to each point
};

}  // namespace pf
