/*
 * Plays one state's clip at a time on a tick clock and calls methods by name as the clip passes
 * its events. Triggers, waking and a finished clip's `next` all go through enter(), which resets
 * the clock, the event order and the blend. Each later frame, onUpdate() turns scaled time into
 * clip ticks for advance(), which moves the clock in steps and has fireDueEvents() make the calls.
 * A called method may re-enter setTrigger() or destroy the animator, so `serial_` and a held
 * reference tell the outer calls to stop.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine.h"
#include "platform/scene/method_owner.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/timing/duration.h"

namespace pf {

namespace {

/// Passes (or state changes) one frame may run through at most: a tiny looping clip under a long
/// frame must not spin.
constexpr int kMaxPassesPerFrame = 64;
/// The fastest an animator plays; beyond it tick counts could overflow.
constexpr float kMaxSpeed = 1000;

const AnimatorState& builtInIdle() {
  static const AnimatorState idle = [] {
    AnimatorState s;
    s.clip = "idle";
    s.loop = true;
    return s;
  }();
  return idle;
}

// An event set past the clip's end counts as due at the end: at 3 s in a 2 s clip it fires at 2 s
// instead of never.
Ticks eventTicks(const AnimatorEvent& e, Ticks duration) { return std::min(durationTicks(e.time), duration); }

}  // namespace

void Animator::fields(FieldVisitor& v) {
  field(v, "entry", entry);
  field(v, "speed", speed);
  field(v, "crossfade", crossfade);
  field(v, "states", states);
}

void Animator::onAwake() {
  int index = entry.empty() ? -1 : indexOf(entry);
  if (!entry.empty() && index < 0)
    gameObject().world().log().warning("Animator on '{}' has no state '{}' to begin in; it idles", gameObject().name(),
                                       entry);
  enter(index);
  fading_ = false;  // nothing to blend from when waking
  fromClip_.clear();
}

void Animator::onUpdate() {
  const Time& t = Engine::current().time();
  if (t.frame() == startFrame_) return;
  const Ticks delta = t.scaledDeltaTicks();
  if (delta <= 0) return;
  // The blend runs on scaled time without `speed`, so it still completes while a speed of 0 holds
  // the clip.
  if (fading_) {
    fadeTicks_ += delta;
    if (fadeTicks_ >= durationTicks(crossfade)) fading_ = false;
  }
  const float s = std::clamp(speed, 0.0f, kMaxSpeed);
  if (!(s > 0)) return;
  // Rounded to whole ticks, halves upward: 10 ticks at speed 0.25 are 2.5 and move the clip by 3.
  advance(static_cast<Ticks>(std::llround(static_cast<double>(delta) * s)));
}

void Animator::setTrigger(const std::string& trigger) {
  gameObject().world().trace().line("trigger").str("object", gameObject().name()).str("name", trigger);
  if (!isActiveAndEnabled()) return;
  const int index = indexOf(trigger);
  if (index < 0) {
    gameObject().world().log().warning("Animator on '{}' has no state for the trigger '{}'", gameObject().name(),
                                       trigger);
    return;
  }
  if (index == current_ && !ended_ && !states[static_cast<std::size_t>(index)].restart) return;
  enter(index);
}

const AnimatorState* Animator::currentState() const {
  // Code may shorten `states` after a state was entered; a stale index then reads as the built-in
  // idle.
  return current_ >= 0 && static_cast<std::size_t>(current_) < states.size() ? &states[static_cast<std::size_t>(current_)]
                                                                              : nullptr;
}

const AnimatorState& Animator::state() const {
  const AnimatorState* s = currentState();
  return s ? *s : builtInIdle();
}

const std::string& Animator::currentTrigger() const { return state().trigger; }

const std::string& Animator::clip() const { return state().clipName(); }

float Animator::phase() const {
  // `durationTicks_` is at least 1, so this cannot divide by zero.
  return static_cast<float>(static_cast<double>(clipTicks_) / static_cast<double>(durationTicks_));
}

ClipPose Animator::pose() const {
  ClipPose p;
  p.clip = clip();
  p.phase = phase();
  if (fading_) {
    p.fromClip = fromClip_;
    // The outgoing clip stays frozen at the phase it was left in; only the new one moves. With 3
    // of 12 fade ticks done, `blend` is 0.25.
    p.fromPhase = fromPhase_;
    const Ticks fade = durationTicks(crossfade);
    p.blend = fade > 0 ? static_cast<float>(static_cast<double>(fadeTicks_) / static_cast<double>(fade)) : 1.0f;
  }
  return p;
}

// When two states share a trigger, the first in the list wins.
int Animator::indexOf(const std::string& trigger) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].trigger == trigger) return static_cast<int>(i);
  return -1;
}

void Animator::enter(int index) {
  // Taken before `current_` and `clipTicks_` change, since clip() and phase() read them.
  fromClip_ = clip();
  fromPhase_ = phase();
  fading_ = durationTicks(crossfade) > 0;
  fadeTicks_ = 0;

  current_ = index;
  ++serial_;
  clipTicks_ = 0;
  loops_ = 0;
  ended_ = false;
  nextEvent_ = 0;
  const AnimatorState& s = state();
  durationTicks_ = std::max<Ticks>(1, durationTicks(s.duration));
  // Sorts indices, leaving the scene's list as it is. The stable sort keeps list order for equal
  // times: events at 0.9, 0.2 and 0.9 s fire in the order 1, 0, 2.
  eventOrder_.resize(s.events.size());
  std::iota(eventOrder_.begin(), eventOrder_.end(), std::size_t{0});
  std::stable_sort(eventOrder_.begin(), eventOrder_.end(), [&](std::size_t a, std::size_t b) {
    return eventTicks(s.events[a], durationTicks_) < eventTicks(s.events[b], durationTicks_);
  });
  startFrame_ = Engine::current().time().frame();
}

void Animator::advance(Ticks delta) {
  // With a one-tick loop and 100 ticks to spend, 64 passes run and the other 36 ticks are dropped.
  for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
    if (ended_) return;
    // Never steps past the end of a pass, so its last events fire before the wrap. At tick 90 of
    // 100 with 25 to go, a loop uses 10, wraps, then uses 15.
    const Ticks used = std::min(delta, durationTicks_ - clipTicks_);
    clipTicks_ += used;
    delta -= used;
    if (!fireDueEvents()) return;
    if (clipTicks_ < durationTicks_) return;
    // The pass is over; a loop wraps (and a change of state happens) only as time moves on, so
    // a clip that has just ended shows its last pose for the frame.
    if (delta == 0) {
      const AnimatorState& s = state();
      // A state with a `next` is not marked ended here; the next advance uses no ticks on it and
      // goes straight on to the change.
      if (!s.loop && s.next.empty()) ended_ = true;
      return;
    }
    const AnimatorState& s = state();
    if (s.loop) {
      ++loops_;
      clipTicks_ = 0;
      nextEvent_ = 0;
    } else if (!s.next.empty()) {
      const int next = indexOf(s.next);
      if (next < 0) {
        gameObject().world().log().warning("Animator on '{}': the state after '{}' is '{}', which it does not have",
                                           gameObject().name(), s.trigger, s.next);
        ended_ = true;
        return;
      }
      enter(next);
    } else {
      ended_ = true;
      return;
    }
  }
}

bool Animator::fireDueEvents() {
  const Ref<Animator> self(this);
  const std::uint64_t serial = serial_;
  while (nextEvent_ < eventOrder_.size()) {
    if (eventOrder_[nextEvent_] >= state().events.size()) return true;  // the list was cut short by code
    const AnimatorEvent& e = state().events[eventOrder_[nextEvent_]];
    if (eventTicks(e, durationTicks_) > clipTicks_) break;
    // Moved on before the call: if the method starts another state, enter() sets this to 0, and a
    // later increment would skip that state's first event.
    ++nextEvent_;
    // Copies: the call may change this animator's states.
    const std::string method = e.method;
    const std::string argument = e.argument;
    // Only an unset target means the own object; one that was set but is gone gives the warning
    // below.
    Object* target = e.target.id() == 0 ? &gameObject() : e.target.get();
    if (!target || target->destroying()) {
      gameObject().world().log().warning("Animator on '{}' has no target to call '{}' on", gameObject().name(), method);
    } else if (Component* answer = findMethodOwner(*target, method)) {
      answer->callMethod(method, argument);
    } else {
      gameObject().world().log().warning("Animator on '{}': no component of '{}' has '{}'", gameObject().name(),
                                         target->name(), method);
    }
    // The reference is tested first, because the other tests read members of an animator that the
    // call may have destroyed.
    if (!self.get() || destroying() || gameObject().destroying() || !isActiveAndEnabled() || serial_ != serial)
      return false;
  }
  return true;
}

bool setTrigger(Object* object, const std::string& trigger) {
  Log& log = Engine::current().log();
  if (!object || object->destroying()) {
    log.warning("No object to fire the trigger '{}' on", trigger);
    return false;
  }
  Animator* animator = object->getComponent<Animator>();
  if (!animator) {
    log.warning("'{}' has no Animator for the trigger '{}'", object->name(), trigger);
    return false;
  }
  // True means an Animator was found, even if it is switched off or has no state for the trigger.
  animator->setTrigger(trigger);
  return true;
}

}  // namespace pf
