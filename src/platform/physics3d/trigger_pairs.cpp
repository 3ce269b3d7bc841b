#include "platform/physics3d/trigger_pairs.h"

#include <algorithm>

namespace pf {

TriggerPairs::Key TriggerPairs::keyOf(Overlap& o) {
  if (o.colliderB < o.colliderA) {
    std::swap(o.colliderA, o.colliderB);
    std::swap(o.objectA, o.objectB);
  }
  return {o.colliderA, o.colliderB};
}

std::vector<TriggerPairs::Event> TriggerPairs::step(const std::vector<Overlap>& now) {
  // The pairs of this step in key order, the first report of a pair kept. A step reports its
  // pairs in much the order of the last one: the sort is by insertion, which keeps equal keys in
  // the order they came.
  std::vector<Entry>& next = next_;
  next.clear();
  for (Overlap o : now) {
    Key k = keyOf(o);
    next.emplace_back(k, o);
    for (std::size_t i = next.size() - 1; i > 0 && k < next[i - 1].first; --i) std::swap(next[i], next[i - 1]);
  }
  next.erase(std::unique(next.begin(), next.end(), [](const Entry& a, const Entry& b) { return a.first == b.first; }),
             next.end());
  std::vector<Event> events;
  events.reserve(next.size());
  std::size_t enters = 0;
  // Both lists are in key order: one walk finds which pairs carry on and which ended.
  auto was = current_.begin();
  for (auto& [k, o] : next) {
    for (; was != current_.end() && was->first < k; ++was) dropped_.emplace(was->first, was->second);
    const bool carriedOn = was != current_.end() && was->first == k;
    if (carriedOn) ++was;
    // A pair whose collider was switched off and on again between two steps carries on.
    if (carriedOn || (!dropped_.empty() && dropped_.erase(k) > 0)) {
      events.push_back({TriggerPhase::Stay, o.objectA, o.objectB});
    } else {
      // Enters go before every stay, in key order.
      events.insert(events.begin() + static_cast<std::ptrdiff_t>(enters++), {TriggerPhase::Enter, o.objectA, o.objectB});
    }
  }
  for (; was != current_.end(); ++was) dropped_.emplace(was->first, was->second);
  for (auto& [k, o] : dropped_) events.push_back({TriggerPhase::Exit, o.objectA, o.objectB});
  dropped_.clear();
  current_.swap(next);
  return events;
}

void TriggerPairs::drop(InstanceId collider) {
  std::erase_if(current_, [&](const Entry& e) {
    if (e.first.first != collider && e.first.second != collider) return false;
    dropped_.insert(e);
    return true;
  });
}

}  // namespace pf
