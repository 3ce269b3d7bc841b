/*
 * Counts a clip's progress in whole ticks of scaled time. play() resets the count, onUpdate() adds
 * each frame's share until a pass ends, and phase() turns the count into a fraction for pose().
 */
#include "platform/animation/clip_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/timing/duration.h"

namespace pf {

namespace {
constexpr float kMaxSpeed = 1000;  // beyond it tick counts could overflow
}

void ClipAnimation::fields(FieldVisitor& v) {
  field(v, "clip", clip);
  field(v, "loop", loop);
  field(v, "duration", duration);
  field(v, "speed", speed);
  field(v, "playAutomatically", playAutomatically);
}

void ClipAnimation::onAwake() {
  if (playAutomatically) play();
}

void ClipAnimation::play() {
  clipTicks_ = 0;
  playing_ = true;
  startFrame_ = Engine::current().time().frame();
}

void ClipAnimation::playClip(const std::string& name) {
  clip = name;
  play();
}

void ClipAnimation::onUpdate() {
  const Time& t = Engine::current().time();
  if (!playing_ || t.frame() == startFrame_) return;
  const float s = std::clamp(speed, 0.0f, kMaxSpeed);
  // A negative speed was clamped to 0, so it holds the pose and never runs backwards.
  const Ticks delta = static_cast<Ticks>(std::llround(static_cast<double>(t.scaledDeltaTicks()) * s));
  if (delta <= 0) return;
  const Ticks length = std::max<Ticks>(1, durationTicks(duration));
  clipTicks_ += delta;
  if (clipTicks_ < length) return;
  if (loop) {
    // Keeps the overshoot so loops don't drift: with length 100, 90 + 25 gives 115 and the next
    // pass starts at 15.
    clipTicks_ %= length;
  } else {
    clipTicks_ = length;
    playing_ = false;
  }
}

float ClipAnimation::phase() const {
  const Ticks length = std::max<Ticks>(1, durationTicks(duration));
  // The min matters when `duration` is shortened between updates, leaving clipTicks_ beyond the
  // new length.
  return static_cast<float>(static_cast<double>(std::min(clipTicks_, length)) / static_cast<double>(length));
}

}  // namespace pf
