#include "puzzle/solver/state_graph.h"

#include <new>

#include "platform/process/forked.h"

namespace solver {

struct StateGraph::Header {
  std::atomic<std::uint32_t> states{0}, edges{0}, cutOff{0}, failures{0};
  std::atomic<int> running{0};
  std::atomic<int> stop{0};
};

struct StateGraph::Slot {
  std::atomic<std::uint32_t> mark{0};  // 0 empty, 1 being written, 2 holds a position
  std::uint32_t id = 0;
  StateKey key;
};

namespace {
std::size_t roundUp(std::size_t n) { return (n + 63) / 64 * 64; }
}  // namespace

StateGraph::StateGraph(std::uint32_t maxStates, std::uint32_t maxEdges) : maxStates_(maxStates), maxEdges_(maxEdges) {
  std::uint32_t slots = 1;
  while (slots < maxStates * 2) slots <<= 1;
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

std::int64_t StateGraph::claim(const StateKey& key, bool& fresh) {
  fresh = false;
  for (std::uint32_t i = static_cast<std::uint32_t>(hashOf(key)) & slotMask_;; i = (i + 1) & slotMask_) {
    Slot& s = slots_[i];
    std::uint32_t mark = s.mark.load(std::memory_order_acquire);
    if (mark == 0) {
      std::uint32_t expected = 0;
      if (s.mark.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
        const std::uint32_t id = header_->states.fetch_add(1);
        if (id >= maxStates_) {
          header_->states.fetch_sub(1);
          s.key = key;
          s.id = UINT32_MAX;
          s.mark.store(2, std::memory_order_release);
          return -1;
        }
        s.key = key;
        s.id = id;
        keys_[id] = key;
        s.mark.store(2, std::memory_order_release);
        fresh = true;
        return id;
      }
      mark = expected;
    }
    while (mark == 1) mark = s.mark.load(std::memory_order_acquire);
    if (s.key == key) return s.id == UINT32_MAX ? -1 : static_cast<std::int64_t>(s.id);
  }
}

std::int64_t StateGraph::find(const StateKey& key) const {
  for (std::uint32_t i = static_cast<std::uint32_t>(hashOf(key)) & slotMask_;; i = (i + 1) & slotMask_) {
    const Slot& s = slots_[i];
    if (s.mark.load(std::memory_order_acquire) != 2) return -1;
    if (s.key == key) return s.id == UINT32_MAX ? -1 : static_cast<std::int64_t>(s.id);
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
std::uint32_t StateGraph::edgeCount() const {
  const std::uint32_t n = header_->edges.load();
  return n < maxEdges_ ? n : maxEdges_;
}
const Edge& StateGraph::edge(std::uint32_t i) const { return edges_[i]; }
std::atomic<int>& StateGraph::running() { return header_->running; }
std::atomic<std::uint32_t>& StateGraph::cutOff() { return header_->cutOff; }
std::atomic<int>& StateGraph::stop() { return header_->stop; }
std::atomic<std::uint32_t>& StateGraph::failures() { return header_->failures; }

}  // namespace solver
