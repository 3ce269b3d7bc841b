#include "platform/path/sampled_path.h"

#include <algorithm>

namespace pf {

SampledPath::SampledPath(std::span<const Vec3> points) : points_(points.begin(), points.end()) {
  cumulative_.reserve(points_.size());
  double run = 0;  // summed in double: a long path of many short pieces keeps its length
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) run += (points_[i] - points_[i - 1]).length();
    cumulative_.push_back(static_cast<float>(run));
  }
}

std::size_t SampledPath::pieceAt(float distance) const {
  // The last point whose start distance is <= distance, kept off the final point so that the
  // piece always has an end; zero-length pieces are skipped forward by upper_bound.
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  std::size_t i = it == cumulative_.begin() ? 0 : static_cast<std::size_t>(it - cumulative_.begin()) - 1;
  return std::min(i, points_.size() - 2);
}

Vec3 SampledPath::pointAt(float distance) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || !(distance > 0)) return points_.front();
  if (distance >= length()) return points_.back();
  const std::size_t i = pieceAt(distance);
  const float piece = cumulative_[i + 1] - cumulative_[i];
  const float t = piece > 0 ? (distance - cumulative_[i]) / piece : 0.0f;
  return lerp(points_[i], points_[i + 1], std::clamp(t, 0.0f, 1.0f));
}

Vec3 SampledPath::directionAt(float distance) const {
  if (points_.size() < 2 || !(length() > 0)) return {};
  std::size_t i = pieceAt(std::clamp(distance, 0.0f, length()));
  // At the very end upper_bound gives the last piece; a zero-length piece there looks back.
  while (i > 0 && !(cumulative_[i + 1] > cumulative_[i])) --i;
  while (i + 2 < points_.size() && !(cumulative_[i + 1] > cumulative_[i])) ++i;
  return (points_[i + 1] - points_[i]).normalized();
}

}  // namespace pf
