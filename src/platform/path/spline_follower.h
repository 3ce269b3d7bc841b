#pragma once
// A path follower: moves its object along a path (a SplinePath, or points handed over in code)
// at a speed in metres per second of scaled time, optionally turning it to face the way it
// goes, and tells someone when it reaches the end.
//
//   {"type": "SplineFollower", "enabled": false, "spline": "@PlayerSpline", "followSpeed": 2.5,
//    "face": true, "rotationOffset": [0, 0, 0], "wrapMode": "once",
//    "onEndTarget": "@GameManager", "onEndMethod": "PlayerArrived"}
//
// Like every timer of the engine it counts whole frames of scaled time: a follower given a path
// (or switched on) during frame f stands at its place on the path and first moves on frame
// f + 1, so a 3 m path at 2 m/s is finished on the frame 1.5 s after that.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/path/sampled_path.h"
#include "platform/path/spline_path.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace pf {

class Object;

/// What a follower does at the end of its path. Scene files write the names of enumNames().
enum class PathWrap {
  Once,  ///< stops on the last point
  Loop,  ///< carries on from the first point (the end is reached once a lap)
};

inline std::span<const std::string_view> enumNames(PathWrap) {
  static constexpr std::array<std::string_view, 2> names{"once", "loop"};
  return names;
}

class SplineFollower final : public Component {
 public:
  /// The path to follow. Setting it in the scene starts the follower on it when it wakes.
  Ref<SplinePath> spline;
  /// Moves while true (and the component is on).
  bool follow = true;
  /// Metres per second of scaled time along the path; 0 or less holds it where it is.
  float followSpeed = 1;
  PathWrap wrapMode = PathWrap::Once;
  /// Turns the object so its local +z points along the path (upright, no roll).
  bool face = true;
  /// Euler degrees added on top of that facing (a model drawn looking along another axis).
  Vec3 rotationOffset;
  /// At the end, `onEndMethod` is called by name on the first component of `onEndTarget` that
  /// has it (none: this object); nothing when the method is "".
  Ref<Object> onEndTarget;
  std::string onEndMethod;

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onUpdate() override;

  /// Follows `path` from its beginning, its points read now. Handing over the path already
  /// being followed changes nothing (gameplay may give it every frame).
  void setPath(SplinePath& path);
  /// Follows a path through `worldPoints` (world metres) from its beginning. The same points
  /// and shape again change nothing.
  void setPath(std::span<const Vec3> worldPoints, PathShape shape = PathShape::CatmullRom);
  /// Back to the beginning of the current path.
  void restart();
  /// Also called at the end, before `onEndMethod`. May switch the follower off, give it a new
  /// path or destroy the object.
  void setOnEnd(std::function<void()> fn) { onEnd_ = std::move(fn); }

  bool hasPath() const { return havePath_; }
  /// The path as it was read when handed over.
  const SampledPath& path() const { return path_; }
  /// Metres travelled from the beginning of the path (of this lap, when looping).
  float distance() const { return static_cast<float>(travelled_); }
  /// Metres of the whole path.
  float length() const { return path_.length(); }
  /// distance() / length(), 0..1 (1 for a path without length once it has been reached).
  float percent() const;
  /// A play-once follower has reached the last point and stopped.
  bool reachedEnd() const { return atEnd_; }
  /// It would move this frame: on, following, with a path it has not finished.
  bool moving() const { return isActiveAndEnabled() && follow && havePath_ && !atEnd_ && followSpeed > 0; }

 private:
  void adopt(SampledPath path, InstanceId from);
  /// Puts the object where the follower is on the path.
  void place();
  void reachEnd();

  SampledPath path_;
  bool havePath_ = false;
  InstanceId builtFrom_ = 0;          // the SplinePath read, 0 for points handed over in code
  std::vector<Vec3> handedPoints_;    // those points, to tell a repeat
  PathShape handedShape_ = PathShape::CatmullRom;
  double travelled_ = 0;
  bool atEnd_ = false;
  std::uint64_t heldFrame_ = 0;  // the frame it was given its path or switched on (no move then)
  std::function<void()> onEnd_;
};

}  // namespace pf
