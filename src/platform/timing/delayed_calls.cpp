/*
 * Holds scheduled calls and, on each update, adds the frame's ticks to them and fires those that
 * are due. Cancelling only marks a record dead; the records are erased after the pass, so
 * callbacks can cancel while the loop still refers to them. Calls scheduled during a pass go to
 * pending_ and join calls_ when it ends. Ids only grow and both lists are appended at the back, so
 * they stay sorted by id, which gives the firing order and lets handles be found by binary search.
 */
#include "platform/timing/delayed_calls.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <exception>
#include <typeinfo>

#include "platform/log/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"
#include "platform/timing/duration.h"
#include "platform/timing/frame_stamp.h"

namespace pf {

namespace {

/// The C++ name of a component's class, for warnings about types missing from the registry.
std::string className(const Component& c) {
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(c).name());
}

/// Whether `owner` is an object being destroyed at the end of this frame, or a component of one.
bool dying(Entity& owner) {
  if (auto* o = dynamic_cast<Object*>(&owner)) return o->destroying();
  if (auto* c = dynamic_cast<Component*>(&owner)) return c->destroying() || c->gameObject().destroying();
  return false;
}

}  // namespace

DelayedCalls::DelayedCalls(Log& log) : log_(log) {}

// The function passed in must not schedule: outside a pass that appends to calls_ and could
// invalidate this loop.
template <class Fn>
void DelayedCalls::forEachCall(Fn&& fn) {
  for (Call& c : calls_) fn(c);
  for (Call& c : pending_) fn(c);
}

template <class Fn>
void DelayedCalls::forEachCall(Fn&& fn) const {
  for (const Call& c : calls_) fn(c);
  for (const Call& c : pending_) fn(c);
}

std::uint64_t DelayedCalls::schedule(Call call) {
  call.id = nextId_++;
  // Before the first update there is no clock, and the stamp is kNoFrame until the first pass
  // replaces it with its own frame.
  call.bornFrame = detail::stampNow(clock_);
  const std::uint64_t id = call.id;
  if (busy_ > 0) {
    pending_.push_back(std::move(call));
  } else {
    calls_.push_back(std::move(call));
  }
  return id;
}

void DelayedCalls::invoke(Component& target, std::string_view method, float delaySeconds, float repeatSeconds) {
  const ComponentType* type = target.type();
  if (!type) {
    log_.warning("Cannot call '{}' later: component type {} is not registered", method, className(target));
    return;
  }
  if (!type->findMethod(method)) {
    log_.warning("Cannot call '{}' later: {} has no such method", method, type->name);
    return;
  }
  Call c;
  c.owner = target.instanceId();
  c.method = std::string(method);
  c.due = durationTicks(delaySeconds);
  // A repeat shorter than a tick still means "every frame", never a division by zero.
  if (repeatSeconds > 0) c.repeat = std::max<Ticks>(1, durationTicks(repeatSeconds));
  schedule(std::move(c));
}

// Leaving method empty marks a plain callback, which cancelling by name passes over but killOwner
// still drops.
std::uint64_t DelayedCalls::afterRealSeconds(Entity& owner, float seconds, std::function<void()> fn) {
  Call c;
  c.owner = owner.instanceId();
  c.fn = std::move(fn);
  c.due = durationTicks(seconds);
  c.realTime = true;
  return schedule(std::move(c));
}

std::uint64_t DelayedCalls::afterSeconds(Entity& owner, float seconds, std::function<void()> fn) {
  Call c;
  c.owner = owner.instanceId();
  c.fn = std::move(fn);
  c.due = durationTicks(seconds);
  return schedule(std::move(c));
}

void DelayedCalls::cancel(Component& target, std::string_view method) {
  const InstanceId id = target.instanceId();
  // Without the test for an empty name, cancelling "" would match the owner's plain callbacks.
  forEachCall([&](Call& c) {
    if (c.owner == id && !c.method.empty() && c.method == method) c.dead = true;
  });
}

void DelayedCalls::cancelAll(Component& target) {
  const InstanceId id = target.instanceId();
  forEachCall([&](Call& c) {
    if (c.owner == id && !c.method.empty()) c.dead = true;
  });
}

bool DelayedCalls::isInvoking(const Component& target, std::string_view method) const {
  const InstanceId id = target.instanceId();
  bool found = false;
  forEachCall([&](const Call& c) {
    if (!c.dead && c.owner == id && !c.method.empty() && c.method == method) found = true;
  });
  return found;
}

DelayedCalls::Call* DelayedCalls::find(std::uint64_t id) {
  auto byId = [](const Call& c, std::uint64_t key) { return c.id < key; };
  if (auto it = std::lower_bound(calls_.begin(), calls_.end(), id, byId); it != calls_.end() && it->id == id)
    return &*it;
  if (auto it = std::lower_bound(pending_.begin(), pending_.end(), id, byId); it != pending_.end() && it->id == id)
    return &*it;
  return nullptr;
}

void DelayedCalls::cancel(std::uint64_t handle) {
  if (Call* c = find(handle)) c->dead = true;
}

void DelayedCalls::killOwner(InstanceId id) {
  forEachCall([&](Call& c) {
    if (c.owner == id) c.dead = true;
  });
}

std::size_t DelayedCalls::pendingCount() const {
  std::size_t n = 0;
  forEachCall([&](const Call& c) { n += c.dead ? 0 : 1; });
  return n;
}

void DelayedCalls::update(const Time& time) {
  // Set before any callback runs, so calls scheduled in this pass are stamped with the current
  // frame and start counting on the next.
  clock_ = &time;
  if (busy_ > 0) return;  // called again from inside a callback: the pass already runs
  ++busy_;
  const std::uint64_t frame = time.frame();
  for (Call& c : calls_) {
    // A 0.3 s call made on frame 10 counts from frame 11 and, at 60,000 ticks a frame, reaches
    // 1,080,000 on frame 28.
    if (c.dead || !detail::countsOn(c.bornFrame, frame)) continue;
    if (!detail::lookupLive(c.owner)) {
      c.dead = true;
      continue;
    }
    c.elapsed += c.realTime ? time.realDeltaTicks() : time.scaledDeltaTicks();
    if (c.elapsed < c.due) continue;
    if (c.repeat > 0) {
      // Time past the firing counts towards the next one; a repeat shorter than the frame
      // still fires only once a frame.
      c.elapsed -= c.due;
      // The first delay gives way to the repeat interval. With 150,000 ticks left over and a
      // repeat of 60,000, the remainder below keeps 30,000: missed firings are skipped but the
      // rhythm holds.
      c.due = c.repeat;
      if (c.elapsed >= c.due) c.elapsed %= c.due;
    } else {
      // Marked before firing, so inside its own callback the call no longer counts as pending.
      c.dead = true;
    }
    fire(c);
  }
  std::erase_if(calls_, [](const Call& c) { return c.dead; });
  leaveBusy();
}

// Expects an owner that update has just found live, so the lookup is not checked again. Exceptions
// stop here, which lets the remaining calls run and busy_ be lowered again; a repeating call that
// throws stays scheduled.
void DelayedCalls::fire(Call& c) {
  try {
    Entity& owner = *detail::lookupLive(c.owner);
    if (dying(owner)) {
      c.dead = true;
      return;
    }
    if (c.method.empty()) {
      std::function<void()> fn = std::move(c.fn);
      if (fn) fn();
      return;
    }
    // Only invoke sets a method name, and it takes the owner's id from a Component, so the cast
    // holds.
    auto* target = static_cast<Component*>(&owner);
    const auto* method = target->type() ? target->type()->findMethod(c.method) : nullptr;
    if (!method) {
      c.dead = true;
      log_.warning("Delayed call of '{}' dropped: {} has no such method", c.method, target->typeName());
      return;
    }
    (*method)(*target, {});
  } catch (const std::exception& e) {
    log_.error("Delayed call {} failed: {}", c.method.empty() ? "callback" : c.method, e.what());
  } catch (...) {
    log_.error("Delayed call {} failed with an unknown exception", c.method.empty() ? "callback" : c.method);
  }
}

void DelayedCalls::leaveBusy() {
  if (--busy_ > 0 || pending_.empty()) return;
  for (Call& c : pending_) calls_.push_back(std::move(c));
  pending_.clear();
}

}  // namespace pf
