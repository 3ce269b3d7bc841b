#pragma once
// A path laid out in the scene: a smooth curve (or straight pieces) through a few points, for a
// character to run along (see SplineFollower). The points are the path object's children, in
// child order, unless the component lists them itself.
//
//   {"name": "PlayerSpline", "components": [{"type": "SplinePath", "shape": "catmullRom"}],
//    "children": [{"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [2, 0, 1]}]}
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/path/sampled_path.h"
#include "platform/scene/component.h"

namespace pf {

/// How a path goes through its points. Scene files write the names of enumNames().
enum class PathShape { CatmullRom, Linear };

inline std::span<const std::string_view> enumNames(PathShape) {
  static constexpr std::array<std::string_view, 2> names{"catmullRom", "linear"};
  return names;
}

/// Straight pieces of a Catmull-Rom curve between two points; fine enough that its measured
/// length is within a fraction of a percent of the curve's.
inline constexpr int kPathSamplesPerSpan = 24;

/// The path through `worldPoints` (world metres) in the given shape, measured.
SampledPath samplePath(std::span<const Vec3> worldPoints, PathShape shape);

class SplinePath final : public Component {
 public:
  /// The points in the path object's own space; empty: the world positions of its children.
  std::vector<Vec3> points;
  PathShape shape = PathShape::CatmullRom;

  void fields(FieldVisitor& v) override;

  /// The points in world metres, as they are now.
  std::vector<Vec3> worldPoints() const;
  /// The path as it lies now, measured.
  SampledPath sample() const { return samplePath(worldPoints(), shape); }
};

}  // namespace pf
