#include "platform/physics3d/trigger_pairs.h"

namespace pf {

TriggerPairs::Key TriggerPairs::keyOf(Overlap& o) {
  if (o.colliderB < o.colliderA) {
    std::swap(o.colliderA, o.colliderB);
    std::swap(o.objectA, o.objectB);
  }
  return {o.colliderA, o.colliderB};
}

std::vector<TriggerPairs::Event> TriggerPairs::step(const std::vector<Overlap>& now) {
  std::map<Key, Overlap> next;
  for (Overlap o : now) {
    Key k = keyOf(o);
    next.emplace(k, o);
  }
  std::vector<Event> enters, stays, exits;
  for (auto& [k, o] : next) {
    // A pair whose collider was switched off and on again between two steps carries on.
    bool known = current_.count(k) > 0 || dropped_.erase(k) > 0;
    (known ? stays : enters).push_back({known ? TriggerPhase::Stay : TriggerPhase::Enter, o.objectA, o.objectB});
  }
  for (auto& [k, o] : current_)
    if (!next.count(k)) dropped_.emplace(k, o);
  for (auto& [k, o] : dropped_) exits.push_back({TriggerPhase::Exit, o.objectA, o.objectB});
  dropped_.clear();
  current_ = std::move(next);
  std::vector<Event> events = std::move(enters);
  events.insert(events.end(), stays.begin(), stays.end());
  events.insert(events.end(), exits.begin(), exits.end());
  return events;
}

void TriggerPairs::drop(InstanceId collider) {
  for (auto it = current_.begin(); it != current_.end();) {
    if (it->first.first == collider || it->first.second == collider) {
      dropped_.insert(*it);
      it = current_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace pf
