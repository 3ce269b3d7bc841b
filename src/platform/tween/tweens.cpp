/*
 * Keeps the tween records and moves them on once per update(). A builder adds a record with its
 * end value; the start value is read by begin() when the delay is over, and apply() then writes a
 * blend of the two to the target. Both advance() and completeNow() run callbacks, so they work
 * with busy_ raised, which sends new records to pending_ until leaveBusy() brings them over.
 * Ending a tween only sets its dead flag; the record itself is removed at the end of a pass.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"
#include "platform/timing/duration.h"

namespace pf {

using detail::TweenKind;

namespace {

Vec3 vec3(const float* a) { return {a[0], a[1], a[2]}; }
Quat quat(const float* a) { return {a[0], a[1], a[2], a[3]}; }
Color colour(const float* a) { return {a[0], a[1], a[2], a[3]}; }
void store(float* a, Vec3 v) { a[0] = v.x, a[1] = v.y, a[2] = v.z; }
void store(float* a, Quat q) { a[0] = q.x, a[1] = q.y, a[2] = q.z, a[3] = q.w; }
void store(float* a, Color c) { a[0] = c.r, a[1] = c.g, a[2] = c.b, a[3] = c.a; }

// The ends come out exactly, not as a + (b - a) * 1, which can miss b by a rounding step.
template <class T>
T mix(T a, T b, float p) {
  if (p >= 1) return b;
  if (p <= 0) return a;
  return lerp(a, b, p);
}

float& axisOf(Vec3& v, Axis axis) { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; }

template <class V>
auto findIn(V& records, std::uint64_t id) -> decltype(&*records.begin()) {
  // The binary search needs ascending ids. They hold because ids are handed out in rising order,
  // records are appended, and removal keeps the order.
  auto it = std::lower_bound(records.begin(), records.end(), id,
                             [](const detail::TweenRecord& r, std::uint64_t key) { return r.id < key; });
  return it != records.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

Tweens::Tweens(Log& log) : log_(log) {}

// --- making tweens --------------------------------------------------------------------------

TweenHandle Tweens::add(Entity& owner, TweenKind kind, float seconds) {
  Record r;
  r.id = nextId_++;
  r.owner = owner.instanceId();
  r.kind = kind;
  r.duration = durationTicks(seconds);
  r.bornFrame = detail::stampNow(clock_);
  // Growing tweens_ now could move the record whose callback is making this tween, so the new one
  // waits in pending_.
  if (busy_ > 0) {
    pending_.push_back(std::move(r));
  } else {
    tweens_.push_back(std::move(r));
  }
  return TweenHandle(this, nextId_ - 1);
}

TweenHandle Tweens::move(Object& target, Vec3 to, float seconds) {
  TweenHandle h = add(target, TweenKind::Position, seconds);
  // The record was added just above, so find() cannot give null here. The pointer is used at once
  // and not kept, because a later add may move the records.
  store(find(h.id())->to, to);
  return h;
}

TweenHandle Tweens::localMove(Object& target, Vec3 to, float seconds) {
  TweenHandle h = add(target, TweenKind::LocalPosition, seconds);
  store(find(h.id())->to, to);
  return h;
}

TweenHandle Tweens::moveAxis(Object& target, Axis axis, float to, float seconds, Space space) {
  TweenHandle h = add(target, TweenKind::AxisPosition, seconds);
  Record& r = *find(h.id());
  r.axis = axis;
  r.space = space;
  r.to[0] = to;
  return h;
}

TweenHandle Tweens::rotateBy(Object& target, Vec3 degreesAdded, float seconds) {
  TweenHandle h = add(target, TweenKind::RotateBy, seconds);
  store(find(h.id())->to, degreesAdded);
  return h;
}

TweenHandle Tweens::rotateTo(Object& target, Quat to, float seconds, Space space) {
  TweenHandle h = add(target, TweenKind::Rotation, seconds);
  Record& r = *find(h.id());
  r.space = space;
  store(r.to, to);
  return h;
}

TweenHandle Tweens::scaleTo(Object& target, Vec3 to, float seconds) {
  TweenHandle h = add(target, TweenKind::Scale, seconds);
  store(find(h.id())->to, to);
  return h;
}

TweenHandle Tweens::jump(Object& target, Vec3 to, float jumpPower, int numJumps, float seconds) {
  TweenHandle h = add(target, TweenKind::Jump, seconds);
  Record& r = *find(h.id());
  store(r.to, to);
  r.jumpPower = jumpPower;
  // At least one hop, so 0 or a negative count gives a single arc.
  r.numJumps = std::max(1, numJumps);
  return h;
}

TweenHandle Tweens::value(Entity& owner, std::function<float()> get, std::function<void(float)> set, float to,
                          float seconds) {
  TweenHandle h = add(owner, TweenKind::Value, seconds);
  Record& r = *find(h.id());
  r.getValue = std::move(get);
  r.setValue = std::move(set);
  r.to[0] = to;
  return h;
}

TweenHandle Tweens::color(Entity& owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                          float seconds) {
  TweenHandle h = add(owner, TweenKind::Colour, seconds);
  Record& r = *find(h.id());
  r.getColor = std::move(get);
  r.setColor = std::move(set);
  store(r.to, to);
  return h;
}

// --- lookups --------------------------------------------------------------------------------

Tweens::Record* Tweens::find(std::uint64_t id) {
  // A tween made inside a callback is still in pending_, and its handle must work there too.
  if (Record* r = findIn(tweens_, id)) return r;
  return findIn(pending_, id);
}

const Tweens::Record* Tweens::find(std::uint64_t id) const {
  if (const Record* r = findIn(tweens_, id)) return r;
  return findIn(pending_, id);
}

bool Tweens::ownerAlive(const Record& t) const { return detail::lookupLive(t.owner) != nullptr; }

std::size_t Tweens::activeCount() const {
  // Dead records stay in the containers until a pass removes them, so the sizes alone would count
  // too many.
  auto live = [](const Record& r) { return !r.dead; };
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                                  std::count_if(pending_.begin(), pending_.end(), live));
}

// --- values ---------------------------------------------------------------------------------

void Tweens::begin(Record& t) {
  t.started = true;
  if (t.kind == TweenKind::Value) {
    // Without a getter the tween starts from 0.
    t.from[0] = t.getValue ? t.getValue() : 0.0f;
    return;
  }
  if (t.kind == TweenKind::Colour) {
    store(t.from, t.getColor ? t.getColor() : Color{});
    return;
  }
  // The cast holds because the kinds left at this point come only from builders that take an
  // Object. The result is used without a null test, so callers check ownerAlive() first.
  const Object& o = *static_cast<Object*>(detail::lookupLive(t.owner));
  switch (t.kind) {
    case TweenKind::Position:
    case TweenKind::Jump:
      store(t.from, o.position());
      break;
    case TweenKind::LocalPosition:
      store(t.from, o.localPosition());
      break;
    case TweenKind::AxisPosition: {
      Vec3 p = t.space == Space::World ? o.position() : o.localPosition();
      t.from[0] = axisOf(p, t.axis);
      break;
    }
    case TweenKind::RotateBy:
      store(t.from, o.localRotation());
      break;
    case TweenKind::Rotation:
      store(t.from, t.space == Space::World ? o.rotation() : o.localRotation());
      break;
    case TweenKind::Scale:
      store(t.from, o.localScale());
      break;
    case TweenKind::Value:
    case TweenKind::Colour:
      break;
  }
}

void Tweens::apply(Record& t, float p) {
  if (t.kind == TweenKind::Value) {
    if (t.setValue) t.setValue(mix(t.from[0], t.to[0], p));
    return;
  }
  if (t.kind == TweenKind::Colour) {
    if (t.setColor) t.setColor(mix(colour(t.from), colour(t.to), p));
    return;
  }
  Object& o = *static_cast<Object*>(detail::lookupLive(t.owner));
  switch (t.kind) {
    case TweenKind::Position:
      o.setPosition(mix(vec3(t.from), vec3(t.to), p));
      break;
    case TweenKind::LocalPosition:
      o.setLocalPosition(mix(vec3(t.from), vec3(t.to), p));
      break;
    case TweenKind::AxisPosition: {
      // The position is read again on each step and only one axis is replaced, so movement of the
      // other two by other code is kept.
      Vec3 pos = t.space == Space::World ? o.position() : o.localPosition();
      axisOf(pos, t.axis) = mix(t.from[0], t.to[0], p);
      if (t.space == Space::World) {
        o.setPosition(pos);
      } else {
        o.setLocalPosition(pos);
      }
      break;
    }
    case TweenKind::RotateBy:
      // The angles are scaled before they become a rotation, which keeps full turns: 720 degrees
      // at p = 0.5 gives 360, a whole spin, where a blend between two rotations would lose it. The
      // start rotation stands on the left, so the added turn is about the object's own axes.
      o.setLocalRotation(p <= 0 ? quat(t.from) : quat(t.from) * Quat::euler(vec3(t.to) * p));
      break;
    case TweenKind::Rotation: {
      Quat q = p >= 1 ? quat(t.to) : p <= 0 ? quat(t.from) : slerp(quat(t.from), quat(t.to), p);
      if (t.space == Space::World) {
        o.setRotation(q);
      } else {
        o.setLocalRotation(q);
      }
      break;
    }
    case TweenKind::Scale:
      o.setLocalScale(mix(vec3(t.from), vec3(t.to), p));
      break;
    case TweenKind::Jump: {
      Vec3 pos = mix(vec3(t.from), vec3(t.to), p);
      // Each hop is a parabola over its share of the progress, 0 at both ends, jumpPower at the top.
      float hops = p * static_cast<float>(t.numJumps);
      // With 2 hops and p = 0.25, hops is 0.5 and within is 0.5, so the factor 4 * 0.5 * 0.5 is 1
      // and the object is a full jumpPower above the path. At p = 0.5 the second hop begins and
      // the height is 0 again.
      float within = hops - std::floor(hops);
      if (p > 0 && p < 1) pos.y += t.jumpPower * 4.0f * within * (1.0f - within);
      o.setPosition(pos);
      break;
    }
    case TweenKind::Value:
    case TweenKind::Colour:
      break;
  }
}

void Tweens::applyEnd(Record& t) {
  // A Yoyo tween whose last loop runs backwards ends where it started.
  bool backwards = false;
  if (t.loopType == LoopType::Yoyo) {
    // Loops count from 0: with 4 loops the last is number 3, odd, so it runs backwards and ends at
    // the start value; with 3 it is number 2 and ends at `to`. An endless tween has no last loop,
    // so the current one decides.
    std::int64_t last = t.loops < 0 ? t.loop : std::max(t.loops, 1) - 1;
    backwards = last % 2 == 1;
  }
  apply(t, backwards ? 0.0f : 1.0f);
}

// --- running --------------------------------------------------------------------------------

void Tweens::update(const Time& time) {
  // Stored before the early return, as add() stamps new tweens from it.
  clock_ = &time;
  if (busy_ > 0) return;  // called again from inside a callback: the pass already runs
  ++busy_;
  const std::uint64_t frame = time.frame();
  for (Record& t : tweens_) {
    if (t.dead) continue;
    // A tween made during this frame waits for the next one.
    if (!detail::countsOn(t.bornFrame, frame)) continue;
    advance(t, t.realTime ? time.realDeltaTicks() : time.scaledDeltaTicks());
  }
  // Removal moves records, which is allowed here because the pass began with busy_ at 0: no outer
  // completeNow() is holding a pointer to one.
  std::erase_if(tweens_, [](const Record& r) { return r.dead; });
  leaveBusy();
}

void Tweens::advance(Record& t, Ticks delta) {
  // Checked before anything else, since begin() and apply() use the target without testing it.
  if (!ownerAlive(t)) {
    t.dead = true;
    return;
  }
  try {
    Ticks step = delta;
    if (!t.started) {
      t.elapsed += step;
      // With a delay of 10 ticks, 8 elapsed and a delta of 5, elapsed becomes 13, the wait is over
      // and 3 ticks go into the first loop.
      if (t.elapsed < t.delay) return;
      // What is left of this frame after the delay goes into the tween itself.
      step = t.elapsed - t.delay;
      t.elapsed = 0;
      begin(t);
      // The getter called by begin() may have killed this tween.
      if (t.dead) return;
    }
    t.elapsed += step;
    // A zero duration finishes at once, which also keeps it away from the divisions below.
    bool finished = t.duration <= 0;
    if (!finished && t.elapsed >= t.duration) {
      // Time past the end of a loop carries into the next one.
      const std::int64_t loopsDone = t.elapsed / t.duration;
      // With a duration of 10 and 25 ticks elapsed, 2 loops are done and 5 ticks carry over. If
      // loop was 1 of 3, then 1 + 2 reaches 3 and the tween finishes; an endless one goes on at
      // loop 3.
      if (t.loops >= 0 && t.loop + loopsDone >= std::max(t.loops, 1)) {
        finished = true;
        t.loop = std::max(t.loops, 1) - 1;
      } else {
        t.loop += loopsDone;
        t.elapsed %= t.duration;
      }
    }
    if (finished) {
      applyEnd(t);
    } else {
      // A backward loop runs the same curve in reverse: a quarter of the way in, the curve is read
      // at 0.75.
      const bool backwards = t.loopType == LoopType::Yoyo && t.loop % 2 == 1;
      const float u = static_cast<float>(static_cast<double>(t.elapsed) / static_cast<double>(t.duration));
      apply(t, applyEase(t.ease, backwards ? 1.0f - u : u));
    }
    // The setter may have killed the tween, and then no callback may follow.
    if (t.dead) return;
    if (t.onUpdate) {
      // Called from a local so that the callback may give this tween a new onUpdate.
      std::function<void()> fn;
      fn.swap(t.onUpdate);
      fn();
      // Put back only if the callback set no replacement; otherwise the new function stays.
      if (!t.onUpdate) t.onUpdate.swap(fn);
    }
    if (!finished || t.dead) return;
    // Marked dead before the callback, so inside onComplete the handle is already inactive and
    // complete() cannot run it a second time.
    t.dead = true;
    if (t.onComplete) {
      std::function<void()> fn = std::move(t.onComplete);
      fn();
    }
  } catch (const std::exception& e) {
    // An exception ends this tween alone; it is logged and the pass goes on with the next record.
    t.dead = true;
    reportError(e.what());
  } catch (...) {
    t.dead = true;
    reportError("unknown exception");
  }
}

void Tweens::completeNow(std::uint64_t id) {
  Record* t = find(id);
  if (!t || t->dead) return;
  // Keeps the record in place while its callbacks run, so `t` stays valid even if they make new
  // tweens.
  ++busy_;
  try {
    if (!ownerAlive(*t)) {
      t->dead = true;
    } else {
      // Completing during the delay skips the rest of it, but the start value is still needed:
      // RotateBy adds to it, and a Yoyo tween may end on it.
      if (!t->started) begin(*t);
      if (!t->dead) applyEnd(*t);
      // The setter may have ended the tween, in which case onComplete stays silent. onUpdate is
      // not called on this path.
      if (!t->dead) {
        t->dead = true;
        std::function<void()> fn = std::move(t->onComplete);
        if (fn) fn();
      }
    }
  } catch (const std::exception& e) {
    t->dead = true;
    reportError(e.what());
  } catch (...) {
    t->dead = true;
    reportError("unknown exception");
  }
  // Reached after an exception too, because both handlers swallow it; otherwise busy_ would stay
  // raised and update() would return early from then on.
  leaveBusy();
}

void Tweens::leaveBusy() {
  // Calls nest when a callback completes another tween, so only the outermost one may move
  // records. Pending ids are higher than those in tweens_, and appending them keeps the id order.
  if (--busy_ > 0 || pending_.empty()) return;
  for (Record& r : pending_) tweens_.push_back(std::move(r));
  pending_.clear();
}

void Tweens::reportError(const char* what) { log_.error("A tween stopped on an error in its callback: {}", what); }

// Only marks records, so it can be called from a callback in the middle of a pass. Those already
// dead are not counted.
int Tweens::kill(InstanceId target) {
  int killed = 0;
  auto mark = [&](Record& r) {
    if (r.owner == target && !r.dead) {
      r.dead = true;
      ++killed;
    }
  };
  for (Record& r : tweens_) mark(r);
  for (Record& r : pending_) mark(r);
  return killed;
}

void Tweens::complete(InstanceId target) {
  // Only the tweens there are now; completions may start new ones on the same target.
  std::vector<std::uint64_t> ids;
  for (const Record& r : tweens_)
    if (r.owner == target && !r.dead) ids.push_back(r.id);
  for (const Record& r : pending_)
    if (r.owner == target && !r.dead) ids.push_back(r.id);
  // Ids are used instead of pointers because completeNow() may append to tweens_ and move its
  // records. A tween that an earlier completion killed is skipped there.
  for (std::uint64_t id : ids) completeNow(id);
}

}  // namespace pf
