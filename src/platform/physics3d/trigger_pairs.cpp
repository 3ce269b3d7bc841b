#include "platform/physics3d/trigger_pairs.h"

#include <algorithm>

namespace pf {

namespace {
template <class Entries, class Key>
auto findKey(Entries& entries, const Key& k) {
  auto it = std::lower_bound(entries.begin(), entries.end(), k, [](const auto& e, const Key& key) { return e.first < key; });
  return it != entries.end() && it->first == k ? it : entries.end();
}
}  // namespace

TriggerPairs::Key TriggerPairs::keyOf(Overlap& o) {
  if (o.colliderB < o.colliderA) {
    std::swap(o.colliderA, o.colliderB);
    std::swap(o.objectA, o.objectB);
  }
  return {o.colliderA, o.colliderB};
}

std::vector<TriggerPairs::Event> TriggerPairs::step(const std::vector<Overlap>& now) {
  // The pairs of this step in key order, the first report of a pair kept.
  std::vector<Entry> next;
  next.reserve(now.size());
  for (Overlap o : now) {
    Key k = keyOf(o);
    next.emplace_back(k, o);
  }
  std::stable_sort(next.begin(), next.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
  next.erase(std::unique(next.begin(), next.end(), [](const Entry& a, const Entry& b) { return a.first == b.first; }),
             next.end());
  std::vector<Event> events;
  std::size_t enters = 0;
  for (auto& [k, o] : next) {
    // A pair whose collider was switched off and on again between two steps carries on.
    bool known = findKey(current_, k) != current_.end() || dropped_.erase(k) > 0;
    if (known) {
      events.push_back({TriggerPhase::Stay, o.objectA, o.objectB});
    } else {
      // Enters go before every stay, in key order.
      events.insert(events.begin() + static_cast<std::ptrdiff_t>(enters++), {TriggerPhase::Enter, o.objectA, o.objectB});
    }
  }
  for (auto& [k, o] : current_)
    if (findKey(next, k) == next.end()) dropped_.emplace(k, o);
  for (auto& [k, o] : dropped_) events.push_back({TriggerPhase::Exit, o.objectA, o.objectB});
  dropped_.clear();
  current_ = std::move(next);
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
