/*
 * Keeps the whole graph in one shared mapping: a header of counters, an open-addressed hash table,
 * then flat arrays of position data, keys and moves. A position goes in by `enter`, which yields a
 * slot index; `number` later turns that index into a dense id, under which `info` and `key` find
 * its data. Slots are claimed with atomics, while numbering is a plain load and store and so needs
 * a single caller.
 */
#include "puzzle/solver/state_graph.h"

#include <new>

#include "platform/process/forked.h"

namespace solver {

struct StateGraph::Header {
  std::atomic<std::uint32_t> states{0}, edges{0}, cutOff{0}, failures{0}, entries{0};
};

// `mark` guards `key`: the key may be read only once the mark is 2. `id` stays UINT32_MAX until
// `number` sets it.
struct StateGraph::Slot {
  std::atomic<std::uint32_t> mark{0};  // 0 empty, 1 being written, 2 holds a position
  std::atomic<std::uint32_t> id{UINT32_MAX};
  std::atomic<std::uint64_t> holder{UINT64_MAX};
  StateKey key;
};

namespace {
// Rounds up to a multiple of 64 (1 and 64 give 64, 65 gives 128), so each block starts at a
// 64-byte offset.
std::size_t roundUp(std::size_t n) { return (n + 63) / 64 * 64; }
}  // namespace

StateGraph::StateGraph(std::uint32_t maxStates, std::uint32_t maxEdges) : maxStates_(maxStates), maxEdges_(maxEdges) {
  std::uint32_t slots = 1;
  // Room for the positions that get numbers and for as many again that a last round of moves
  // may reach beyond them, at most three quarters full.
  while (slots < maxStates * 4) slots <<= 1;
  // The slot count is a power of two, so masking replaces a modulo: 1000 positions give 4096 slots
  // and mask 4095.
  slotMask_ = slots - 1;
  const std::size_t hb = roundUp(sizeof(Header)), sb = roundUp(sizeof(Slot) * slots),
                    ib = roundUp(sizeof(StateInfo) * maxStates), kb = roundUp(sizeof(StateKey) * maxStates),
                    eb = roundUp(sizeof(Edge) * maxEdges);
  bytes_ = hb + sb + ib + kb + eb;
  memory_ = pf::forked::mapShared(bytes_);
  if (!memory_) return;
  auto* base = static_cast<unsigned char*>(memory_);
  header_ = new (base) Header;
  slots_ = reinterpret_cast<Slot*>(base + hb);
  for (std::uint32_t i = 0; i < slots; ++i) new (&slots_[i]) Slot;
  infos_ = reinterpret_cast<StateInfo*>(base + hb + sb);
  for (std::uint32_t i = 0; i < maxStates; ++i) new (&infos_[i]) StateInfo;
  keys_ = reinterpret_cast<StateKey*>(base + hb + sb + ib);
  edges_ = reinterpret_cast<Edge*>(base + hb + sb + ib + kb);
}

StateGraph::~StateGraph() { pf::forked::unmapShared(memory_, bytes_); }

std::int64_t StateGraph::enter(const StateKey& key, bool& fresh) {
  fresh = false;
  for (std::uint32_t i = static_cast<std::uint32_t>(hashOf(key)) & slotMask_;; i = (i + 1) & slotMask_) {
    Slot& s = slots_[i];
    std::uint32_t mark = s.mark.load(std::memory_order_acquire);
    if (mark == 0) {
      // Refusing new entries at three quarters (3072 of 4096) keeps empty slots in the table,
      // without which a probe for an absent key would never end.
      if (header_->entries.load() >= (slotMask_ + 1) / 4 * 3) return -1;
      std::uint32_t expected = 0;
      if (s.mark.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
        header_->entries.fetch_add(1);
        s.key = key;
        s.mark.store(2, std::memory_order_release);
        fresh = true;
        return i;
      }
      // Another process took the slot first, perhaps for this same key, so its key is compared
      // below before probing on.
      mark = expected;
    }
    while (mark == 1) mark = s.mark.load(std::memory_order_acquire);
    if (s.key == key) return i;
  }
}

std::uint32_t StateGraph::numberAt(std::int64_t entry) const {
  return slots_[static_cast<std::size_t>(entry)].id.load(std::memory_order_acquire);
}

std::atomic<std::uint64_t>& StateGraph::holderAt(std::int64_t entry) { return slots_[static_cast<std::size_t>(entry)].holder; }

std::int64_t StateGraph::number(std::int64_t entry) {
  Slot& s = slots_[static_cast<std::size_t>(entry)];
  if (s.id.load() != UINT32_MAX) return s.id.load();
  const std::uint32_t id = header_->states.load();
  if (id >= maxStates_) return -1;
  // Key first, then count, then id: whoever sees the id finds the key already in place.
  keys_[id] = s.key;
  header_->states.store(id + 1);
  s.id.store(id, std::memory_order_release);
  return id;
}

std::int64_t StateGraph::find(const StateKey& key) const {
  for (std::uint32_t i = static_cast<std::uint32_t>(hashOf(key)) & slotMask_;; i = (i + 1) & slotMask_) {
    const Slot& s = slots_[i];
    // Slots are never emptied again, so reaching an empty one proves the key absent.
    if (s.mark.load(std::memory_order_acquire) != 2) return -1;
    if (s.key == key) return s.id.load() == UINT32_MAX ? -1 : static_cast<std::int64_t>(s.id.load());
  }
}

StateInfo& StateGraph::info(std::uint32_t id) { return infos_[id]; }
const StateKey& StateGraph::key(std::uint32_t id) const { return keys_[id]; }

std::int64_t StateGraph::addEdge(const Edge& e) {
  const std::uint32_t i = header_->edges.fetch_add(1);
  if (i >= maxEdges_) {
    header_->edges.fetch_sub(1);
    return -1;
  }
  edges_[i] = e;
  return i;
}

std::uint32_t StateGraph::stateCount() const {
  const std::uint32_t n = header_->states.load();
  return n < maxStates_ ? n : maxStates_;
}
// `addEdge` raises the counter before it checks for room, so the count is capped here.
std::uint32_t StateGraph::edgeCount() const {
  const std::uint32_t n = header_->edges.load();
  return n < maxEdges_ ? n : maxEdges_;
}
const Edge& StateGraph::edge(std::uint32_t i) const { return edges_[i]; }
std::atomic<std::uint32_t>& StateGraph::cutOff() { return header_->cutOff; }
std::atomic<std::uint32_t>& StateGraph::failures() { return header_->failures; }

}  // namespace solver
