#pragma once
// Bookkeeping of trigger overlaps from one physics step to the next: which pairs of colliders
// began to overlap, still overlap, or stopped. It knows ids only, so it can be fed by any
// collision detection and tested on its own.
#include <map>
#include <utility>
#include <vector>

#include "platform/scene/entity.h"

namespace pf {

enum class TriggerPhase { Enter, Stay, Exit };

class TriggerPairs {
 public:
  /// Two colliders that overlap, and their objects. Either way round.
  struct Overlap {
    InstanceId colliderA = 0, colliderB = 0;
    InstanceId objectA = 0, objectB = 0;
  };
  /// What both objects of a pair hear: A's components with B's object, and B's with A's.
  struct Event {
    TriggerPhase phase = TriggerPhase::Enter;
    InstanceId objectA = 0, objectB = 0;
  };

  /// The overlaps found in this step (any order, repeats allowed) give the step's events: every
  /// enter, then every stay, then every exit (also those of colliders dropped since the last
  /// step), each group in the order of the colliders' ids.
  std::vector<Event> step(const std::vector<Overlap>& now);
  /// The collider left the physics: its overlaps end, with exits at the next step unless it is
  /// back in them by then.
  void drop(InstanceId collider);

 private:
  using Key = std::pair<InstanceId, InstanceId>;
  using Entry = std::pair<Key, Overlap>;
  static Key keyOf(Overlap& o);  // orders the pair, swapping A and B when needed
  std::vector<Entry> current_;   // in key order, one entry a pair
  std::vector<Entry> next_;      // room for the next step's pairs
  std::map<Key, Overlap> dropped_;
};

}  // namespace pf
