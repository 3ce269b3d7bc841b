#pragma once
// The runner of timed routines (see routine.h). Each routine belongs to a component; it stops,
// without being resumed again, when that component is disabled, deactivated or destroyed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "platform/time/ticks.h"
#include "platform/timing/routine.h"

namespace pf {

class Log;
class Time;

class Routines {
 public:
  /// Errors go to the running engine's log (nowhere when there is none).
  Routines() = default;
  /// Errors go to `log`, which must outlive this.
  explicit Routines(Log& log) : log_(&log) {}
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;
  /// Frees the frames of the routines still waiting, without resuming them.
  ~Routines();

  /// Runs the body at once up to its first wait and keeps it until it ends or is stopped. A body
  /// that ends without waiting is gone before this returns. The owner's object must be active
  /// (otherwise a warning, nothing runs, and 0 is returned).
  RoutineId start(Component& owner, Routine routine);
  /// Stops a routine: it is never resumed again and its frame is freed (at once, or when the
  /// routine is the one running, as soon as it reaches its next wait). Unknown ids are ignored.
  void stop(RoutineId id);
  /// Stops every routine of the component with this id.
  void stopOwner(InstanceId componentId);
  /// Routines started and neither ended nor stopped.
  std::size_t count() const;

  /// Engine only: resumes, in start order, every routine whose wait is over. A routine started
  /// during the pass first counts on the next frame. `time` must outlive this.
  void update(const Time& time);

 private:
  struct Entry {
    RoutineId id = 0;
    InstanceId owner = 0;
    Routine::Handle handle;  // null once the frame is freed
    RoutineWait wait = RoutineWait::NextFrame;
    Ticks waitTicks = 0;
    Ticks elapsed = 0;
    std::uint64_t waitFrame = 0;  // the frame the current wait began on
    bool running = false;         // its body is executing right now
    bool stopped = false;
  };

  /// Resumes entries_[index] (started, or its wait over) and settles what it did.
  void resume(std::size_t index);
  void stopEntry(std::size_t index);
  void reportError(InstanceId owner, const char* what);
  Log* log() const;

  Log* log_ = nullptr;
  const Time* clock_ = nullptr;  // the clock of the last update(), for stamping waits
  RoutineId nextId_ = 1;
  int depth_ = 0;  // > 0 while update() or a routine body runs: entries_ must not shrink
  std::vector<Entry> entries_;  // in start order
};

}  // namespace pf
