/*
 * Moves an object by adding up the distance travelled and looking that distance up on a measured
 * polyline. Both setPath() overloads and a changed `spline` lead to adopt(), which stores the path
 * and restarts. onUpdate() then advances, wraps or stops at the end, and places the object.
 * Reporting the end comes last, because the callback may destroy the follower or give it another
 * path.
 */
#include "platform/path/spline_follower.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/math/quat.h"
#include "platform/scene/method_owner.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace pf {

namespace {

/// Upright rotation whose local +z points along `dir` (yaw about y, then pitch); identity for a
/// direction straight up or down, which has no heading.
bool lookAlong(Vec3 dir, Quat& out) {
  const Vec3 f = dir.normalized();
  const float flat = std::sqrt(f.x * f.x + f.z * f.z);
  // `out` stays unwritten here, so place() keeps the object's current rotation on a vertical
  // stretch.
  if (flat < 1e-6f) return false;
  constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
  const float yaw = std::atan2(f.x, f.z) * kRadToDeg;
  // Climbing gives a negative pitch: for the direction (0, 1, 1), f.y and flat are equal, so yaw
  // is 0 and pitch is -45.
  const float pitch = -std::atan2(f.y, flat) * kRadToDeg;
  out = Quat::euler({pitch, yaw, 0});
  return true;
}

/// How close to the end counts as there: sums of frame steps fall a hair short of the length.
double endSlack(double length) { return 1e-6 * std::max(1.0, length); }

}  // namespace

void SplineFollower::fields(FieldVisitor& v) {
  field(v, "spline", spline);
  field(v, "follow", follow);
  field(v, "followSpeed", followSpeed);
  field(v, "wrapMode", wrapMode);
  field(v, "face", face);
  field(v, "rotationOffset", rotationOffset);
  field(v, "onEndTarget", onEndTarget);
  field(v, "onEndMethod", onEndMethod);
}

void SplineFollower::onEnable() { heldFrame_ = Engine::current().time().frame(); }

void SplineFollower::setPath(SplinePath& path) {
  spline = &path;
  // Compares identity, not points: a path whose points have moved since is not read again.
  if (havePath_ && builtFrom_ == path.instanceId()) return;
  adopt(path.sample(), path.instanceId());
}

void SplineFollower::setPath(std::span<const Vec3> worldPoints, PathShape shape) {
  if (havePath_ && builtFrom_ == 0 && shape == handedShape_ &&
      std::equal(worldPoints.begin(), worldPoints.end(), handedPoints_.begin(), handedPoints_.end()))
    return;
  // A spline left here would differ from builtFrom_ (0) and replace these points on the next
  // update.
  spline.reset();
  handedPoints_.assign(worldPoints.begin(), worldPoints.end());
  handedShape_ = shape;
  adopt(samplePath(worldPoints, shape), 0);
}

// `from` is recorded even for an empty path, so onUpdate() warns about it once instead of every
// frame.
void SplineFollower::adopt(SampledPath path, InstanceId from) {
  path_ = std::move(path);
  builtFrom_ = from;
  havePath_ = !path_.empty();
  if (!havePath_)
    gameObject().world().log().warning("Path follower on '{}' was given a path without points", gameObject().name());
  restart();
}

void SplineFollower::restart() {
  travelled_ = 0;
  atEnd_ = false;
  heldFrame_ = Engine::current().time().frame();
}

float SplineFollower::percent() const {
  if (!havePath_) return 0;
  const float l = path_.length();
  if (!(l > 0)) return atEnd_ ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(travelled_ / l), 0.0f, 1.0f);
}

void SplineFollower::onUpdate() {
  // A path set in the scene (or assigned to `spline` by code) is read on the first update.
  if (SplinePath* p = spline.get(); p && p->instanceId() != builtFrom_) adopt(p->sample(), p->instanceId());
  if (!havePath_ || !follow || atEnd_) return;
  const Time& t = Engine::current().time();
  // Stands at the current distance without adding this frame's delta.
  if (t.frame() == heldFrame_) {
    place();
    return;
  }
  const Ticks delta = t.scaledDeltaTicks();
  if (delta <= 0 || !(followSpeed > 0)) return;
  travelled_ += static_cast<double>(followSpeed) * ticksToSeconds(delta);
  const double length = path_.length();
  if (travelled_ < length - endSlack(length)) {
    place();
    return;
  }
  if (wrapMode == PathWrap::Loop && length > 0) {
    // Keeps the overshoot: on a 3 m path, 3.2 becomes 0.2. A step longer than several laps still
    // reports the end once.
    travelled_ = std::fmod(travelled_, length);
    // A distance just short of the end, such as 2.999999 of 3, passes through fmod unchanged and
    // would count as a second arrival on the next frame.
    if (travelled_ > length - endSlack(length)) travelled_ = 0;
  } else {
    travelled_ = length;
    atEnd_ = true;
  }
  place();
  reachEnd();
}

void SplineFollower::place() {
  Object& o = gameObject();
  const float d = static_cast<float>(travelled_);
  o.setPosition(path_.pointAt(d));
  Quat facing;
  if (face && lookAlong(path_.directionAt(d), facing)) o.setRotation(facing * Quat::euler(rotationOffset));
}

void SplineFollower::reachEnd() {
  // Lets the code after the callback find out whether this component still exists before touching
  // its members.
  const Ref<SplineFollower> self(this);
  if (onEnd_) {
    auto fn = onEnd_;  // the callback may replace itself
    fn();
    if (!self.get() || destroying() || gameObject().destroying()) return;
  }
  if (onEndMethod.empty()) return;
  // An id of 0 selects this object; a set target that can no longer be found gets the warning
  // below instead.
  Object* target = onEndTarget.id() == 0 ? &gameObject() : onEndTarget.get();
  Log& log = gameObject().world().log();
  if (!target || target->destroying()) {
    log.warning("Path follower on '{}' has no target to call '{}' on", gameObject().name(), onEndMethod);
    return;
  }
  Component* answer = findMethodOwner(*target, onEndMethod);
  if (!answer) {
    log.warning("Path follower on '{}': no component of '{}' has '{}'", gameObject().name(), target->name(), onEndMethod);
    return;
  }
  answer->callMethod(onEndMethod);
}

}  // namespace pf
