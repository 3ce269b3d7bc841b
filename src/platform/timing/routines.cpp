/*
 * Keeps started coroutines in a list and resumes each one when its wait is over. start() takes the
 * frame out of the Routine, and resume() runs the body to its next co_await, then copies the wait
 * from the promise into the entry, where update() counts it. Stopping marks the entry and leaves
 * it in place; entries are erased at the end of an outermost update(), so indexes stay valid while
 * bodies run.
 */
#include "platform/timing/routines.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"
#include "platform/timing/frame_stamp.h"

namespace pf {

namespace {
std::string ownerName(InstanceId owner) {
  auto* c = static_cast<Component*>(detail::lookupLive(owner));
  if (!c) return "a destroyed component";
  std::string type = c->typeName().empty() ? std::string("component") : c->typeName();
  return type + " on '" + c->gameObject().name() + "'";
}
}  // namespace

Routines::~Routines() {
  // Destructors of a routine's locals may start or stop others: walk by index.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Cleared and marked before destroy(), so a local's destructor that calls stop() finds nothing
    // to free twice.
    Routine::Handle h = entries_[i].handle;
    entries_[i].handle = {};
    entries_[i].stopped = true;
    if (h) h.destroy();
  }
}

Log* Routines::log() const {
  if (log_) return log_;
  return Engine::exists() ? &Engine::current().log() : nullptr;
}

void Routines::reportError(InstanceId owner, const char* what) {
  if (Log* l = log()) l->error("Routine of {} stopped by an exception: {}", ownerName(owner), what);
}

RoutineId Routines::start(Component& owner, Routine routine) {
  // From here `routine` no longer frees the frame, so each path must either store `h` or destroy
  // it.
  Routine::Handle h = routine.release();
  if (!h) return 0;
  const Object& o = owner.gameObject();
  if (!o.activeInHierarchy() || o.destroying()) {
    if (Log* l = log()) l->warning("Routine of {} not started: its object is inactive", ownerName(owner.instanceId()));
    h.destroy();
    return 0;
  }
  Entry e;
  e.id = nextId_++;
  e.owner = owner.instanceId();
  e.handle = h;
  entries_.push_back(e);
  resume(entries_.size() - 1);
  // Read from the local copy, as the body may have grown entries_ and moved the stored one. The id
  // is returned even when the body has already ended.
  return e.id;
}

void Routines::resume(std::size_t index) {
  Routine::Handle h = entries_[index].handle;
  entries_[index].running = true;
  ++depth_;
  h.resume();
  --depth_;
  // The body may have started routines of its own: look the entry up again.
  Entry& e = entries_[index];
  e.running = false;
  Routine::promise_type& p = h.promise();
  // unhandled_exception() kept the exception in the promise, so resume() returned normally; it is
  // rethrown here only to read its text.
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      reportError(e.owner, ex.what());
    } catch (...) {
      reportError(e.owner, "unknown exception");
    }
    e.stopped = true;
  }
  if (e.stopped || h.done()) {
    e.stopped = true;
    e.handle = {};
    h.destroy();  // the body's locals go now; `e` may move, do not touch it after this
    return;
  }
  e.wait = p.wait;
  e.waitTicks = p.waitTicks;
  e.elapsed = 0;
  e.waitFrame = detail::stampNow(clock_);
}

void Routines::stopEntry(std::size_t index) {
  Entry& e = entries_[index];
  if (e.stopped) return;
  e.stopped = true;
  if (e.running) return;  // freed by resume() when the body reaches its next wait
  Routine::Handle h = e.handle;
  e.handle = {};
  if (h) h.destroy();
}

void Routines::stop(RoutineId id) {
  // Ids only grow and erasing keeps the order, so a binary search works.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, RoutineId key) { return e.id < key; });
  if (it != entries_.end() && it->id == id) stopEntry(static_cast<std::size_t>(it - entries_.begin()));
}

void Routines::stopOwner(InstanceId componentId) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].owner == componentId) stopEntry(i);
}

std::size_t Routines::count() const {
  // A routine that stopped itself no longer counts, though its body still runs to its next wait.
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void Routines::update(const Time& time) {
  clock_ = &time;
  if (depth_ > 0) return;  // called from inside a routine: the pass already runs
  ++depth_;
  const std::uint64_t frame = time.frame();
  const std::size_t n = entries_.size();  // routines started during the pass wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.stopped || !detail::countsOn(e.waitFrame, frame)) continue;
    if (!detail::lookupLive(e.owner)) {
      stopEntry(i);
      continue;
    }
    bool ready = true;
    if (e.wait == RoutineWait::ScaledTime) {
      // With waitTicks 5 and 2 ticks a frame, elapsed goes 2, 4, 6 and the body resumes on the
      // third counted frame; the tick over is not carried into the next wait.
      e.elapsed += time.scaledDeltaTicks();
      ready = e.elapsed >= e.waitTicks;
    } else if (e.wait == RoutineWait::RealTime) {
      e.elapsed += time.realDeltaTicks();
      ready = e.elapsed >= e.waitTicks;
    }
    if (ready) resume(i);
  }
  --depth_;
  std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running; });
}

}  // namespace pf
