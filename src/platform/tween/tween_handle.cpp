/*
 * Changes or ends a tween through its id: every call looks the record up afresh with live(), so
 * the handle holds no pointer that the runner's storage could invalidate. When live() gives null
 * the call does nothing, and setters still return the handle for chaining. kill() only marks the
 * record, while complete() passes the id on to the runner.
 */
#include "platform/tween/tween_handle.h"

#include "platform/timing/duration.h"
#include "platform/tween/tweens.h"

namespace pf {

detail::TweenRecord* TweenHandle::live() const {
  if (!tweens_ || id_ == 0) return nullptr;
  detail::TweenRecord* r = tweens_->find(id_);
  return r && !r->dead && tweens_->ownerAlive(*r) ? r : nullptr;
}

TweenHandle& TweenHandle::ease(Ease ease) {
  if (auto* r = live()) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
  if (auto* r = live(); r && !r->started) r->delay = durationTicks(seconds);
  return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
  if (auto* r = live()) {
    // Any negative count is stored as -1, so -5 also runs forever; 0 stays 0 and plays once.
    r->loops = count < 0 ? -1 : count;
    r->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
  if (auto* r = live()) r->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::onUpdate(std::function<void()> fn) {
  if (auto* r = live()) r->onUpdate = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::realTime(bool real) {
  if (auto* r = live()) r->realTime = real;
  return *this;
}

void TweenHandle::complete() {
  if (live()) tweens_->completeNow(id_);
}

void TweenHandle::kill() {
  if (auto* r = live()) r->dead = true;
}

bool TweenHandle::active() const { return live() != nullptr; }

}  // namespace pf
