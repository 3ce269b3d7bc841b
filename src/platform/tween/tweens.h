#pragma once
// The tween runner: animates positions, rotations, scales, colours and plain values of scene
// objects over a number of seconds, frame by frame.
//
// Time is kept per tween in whole ticks, never as a sum of float deltas: a tween made during
// frame f first moves on frame f + 1, moves by each frame's delta (scaled, or real with
// realTime()) and ends on the first frame its elapsed ticks reach its duration, landing exactly
// on the end value. A 0.3 s tween made on frame 0 at 60 frames a second ends on frame 18.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/scene/entity.h"
#include "platform/tween/axis.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_record.h"

namespace pf {

class Log;
class Object;
class Time;

class Tweens {
 public:
  explicit Tweens(Log& log);
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Every builder makes a tween owned by its target (it dies with it) and returns its handle.
  // Durations are in seconds; a negative or non-finite one counts as 0 (ends on its first frame).

  /// The object's world position to `to` (metres).
  TweenHandle move(Object& target, Vec3 to, float seconds);
  /// The object's local position to `to`.
  TweenHandle localMove(Object& target, Vec3 to, float seconds);
  /// One axis of the world or local position to `to`; the other two are left to whoever else moves them.
  TweenHandle moveAxis(Object& target, Axis axis, float to, float seconds, Space space = Space::World);
  /// Turns the object about its own local axes by `degreesAdded` (euler degrees, z then x then y)
  /// on top of the rotation it has when the tween starts. Over 360 degrees it spins.
  TweenHandle rotateBy(Object& target, Vec3 degreesAdded, float seconds);
  /// The world or local rotation to `to`, the shortest way round.
  TweenHandle rotateTo(Object& target, Quat to, float seconds, Space space = Space::World);
  /// The local scale to `to`.
  TweenHandle scaleTo(Object& target, Vec3 to, float seconds);
  /// The world position to `to` in `numJumps` hops (at least 1), each rising `jumpPower` metres
  /// above the straight path.
  TweenHandle jump(Object& target, Vec3 to, float jumpPower, int numJumps, float seconds);
  /// A float read through `get` when the tween starts and written through `set` each frame.
  /// The accessors must stay valid while `owner` lives.
  TweenHandle value(Entity& owner, std::function<float()> get, std::function<void(float)> set, float to,
                    float seconds);
  /// The same for a colour (each channel in a straight line).
  TweenHandle color(Entity& owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                    float seconds);

  /// Engine only: moves every tween by this frame's time. Callbacks may make or kill tweens and
  /// destroy objects. `time` must outlive this runner (new tweens are stamped with its frame).
  void update(const Time& time);
  /// Engine only: an object or component is being destroyed; its tweens end without a callback.
  void killOwner(InstanceId id) { kill(id); }

  /// Ends every tween of `target` without callbacks. Returns how many there were.
  int kill(InstanceId target);
  /// Brings every tween of `target` to its end value now, each calling its onComplete once.
  void complete(InstanceId target);
  /// Tweens not yet finished or killed.
  std::size_t activeCount() const;

 private:
  friend class TweenHandle;
  using Record = detail::TweenRecord;

  TweenHandle add(Entity& owner, detail::TweenKind kind, float seconds);
  Record* find(std::uint64_t id);
  const Record* find(std::uint64_t id) const;
  /// Runs one tween for `delta` ticks (its frame's scaled or real delta).
  void advance(Record& t, Ticks delta);
  void completeNow(std::uint64_t id);
  bool ownerAlive(const Record& t) const;
  void begin(Record& t);
  void apply(Record& t, float eased);
  void applyEnd(Record& t);
  void reportError(const char* what);
  void leaveBusy();

  Log& log_;
  const Time* clock_ = nullptr;  // the clock seen by the last update(), for stamping new tweens
  std::uint64_t nextId_ = 1;
  // While a pass or a complete() runs callbacks (busy_ > 0) no record may move: tweens_ neither
  // grows nor shrinks, and new tweens wait in pending_, whose elements never move either.
  int busy_ = 0;
  std::vector<Record> tweens_;  // in id order
  std::deque<Record> pending_;  // made while busy, all younger than tweens_
};

}  // namespace pf
