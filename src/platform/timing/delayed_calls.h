#pragma once
// Delayed calls: a component's method called by name after some seconds of scaled time (held
// while the game is paused), optionally repeating, and plain callbacks after seconds of scaled
// or real time.
//
// Time is kept per call in whole ticks: a call scheduled during frame f first counts on frame
// f + 1 and fires on the first frame its elapsed ticks reach its delay. Calls due on the same
// frame fire in the order they were scheduled.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/entity.h"
#include "platform/time/ticks.h"

namespace pf {

class Component;
class Log;
class Time;

class DelayedCalls {
 public:
  explicit DelayedCalls(Log& log);
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  /// Calls `method` (registered for the target's type) after `delaySeconds` of scaled time,
  /// then every `repeatSeconds` if that is > 0 (at most once a frame). An unknown method or an
  /// unregistered type logs a warning and schedules nothing. The call dies with the component
  /// (a component already being destroyed is not called either).
  void invoke(Component& target, std::string_view method, float delaySeconds, float repeatSeconds);
  /// Drops every pending call of `method` on the target.
  void cancel(Component& target, std::string_view method);
  /// Drops every pending call by name on the target (not its plain callbacks).
  void cancelAll(Component& target);
  bool isInvoking(const Component& target, std::string_view method) const;

  /// Calls `fn` once after `seconds` of real time, whatever the time scale. It dies with `owner`
  /// (and does not fire once the owner's object is being destroyed). Returns a handle for cancel().
  std::uint64_t afterRealSeconds(Entity& owner, float seconds, std::function<void()> fn);
  /// The same in scaled time (held while the game is paused).
  std::uint64_t afterSeconds(Entity& owner, float seconds, std::function<void()> fn);
  /// Drops the call with this handle; nothing happens for one that has fired or been dropped.
  void cancel(std::uint64_t handle);

  /// Calls not yet fired (a repeating call counts until cancelled).
  std::size_t pendingCount() const;

  /// Engine only: fires what is due this frame. Callbacks may schedule and cancel calls (their
  /// own included) and destroy objects. `time` must outlive this (new calls are stamped with it).
  void update(const Time& time);
  /// Engine only: an object or component is being destroyed; what it owned never fires.
  void killOwner(InstanceId id);

 private:
  struct Call {
    std::uint64_t id = 0;
    InstanceId owner = 0;
    std::string method;        // empty for a plain callback
    std::function<void()> fn;  // the plain callback
    Ticks due = 0;             // ticks from the previous firing (or the scheduling) to the next
    Ticks repeat = 0;          // 0: once
    Ticks elapsed = 0;
    std::uint64_t bornFrame = 0;
    bool realTime = false;
    bool dead = false;
  };

  std::uint64_t schedule(Call call);
  Call* find(std::uint64_t id);
  void fire(Call& call);
  void leaveBusy();
  template <class Fn>
  void forEachCall(Fn&& fn);
  template <class Fn>
  void forEachCall(Fn&& fn) const;

  Log& log_;
  const Time* clock_ = nullptr;  // the clock of the last update(), for stamping new calls
  std::uint64_t nextId_ = 1;
  // While the pass runs callbacks no record moves: calls_ does not change size and new calls
  // wait in pending_, whose elements never move.
  int busy_ = 0;
  std::vector<Call> calls_;   // in id order
  std::deque<Call> pending_;  // scheduled while busy, all younger than calls_
};

}  // namespace pf
