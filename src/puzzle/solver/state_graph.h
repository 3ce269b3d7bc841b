#pragma once
// The positions a search has reached and the moves between them, kept in memory that every
// copy of the search process shares. Copies only look positions up and enter the ones they
// reach; numbers, moves and what is known of each position are written by the one process that
// leads the search, in an order of its own, so that the graph never depends on which copy
// happened to be quicker.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "puzzle/solver/board_reading.h"

namespace solver {

struct StateInfo {
  std::atomic<std::uint32_t> depth{0};  // moves along the shortest line found to it
  std::uint8_t cleared = 0;
  std::uint8_t restless = 0;
  std::uint8_t hanging = 0;   // pieces resting unpinned on something
  std::uint8_t expanded = 0;  // its moves were all tried
  /// Left unexplored because the line that reached it was too long: a shorter line that
  /// reaches it later explores it after all.
  std::atomic<std::uint8_t> tooDeep{0};
  std::atomic<std::uint32_t> moves{0};  // moves the board took from it
  /// The move by which the process that explores it got there (UINT32_MAX for the start). The
  /// chain of these from the start is a line played exactly as the search played it: each copy
  /// goes on from its parent's very board.
  std::atomic<std::uint32_t> parentEdge{UINT32_MAX};
};

struct Edge {
  std::uint32_t from = 0, to = 0;
  std::int16_t fromHole = 0, toHole = 0, bolt = 0;
  std::uint8_t restless = 0, pad = 0;
  float seconds = 0;
};

class StateGraph {
 public:
  /// Room for `maxStates` positions and `maxEdges` moves; call before any copy is made.
  StateGraph(std::uint32_t maxStates, std::uint32_t maxEdges);
  ~StateGraph();
  StateGraph(const StateGraph&) = delete;
  StateGraph& operator=(const StateGraph&) = delete;
  bool ok() const { return memory_ != nullptr; }

  /// The table entry of a position, entered now if it is not there yet (`fresh` then); -1
  /// when the table has no room left for it.
  std::int64_t enter(const StateKey& key, bool& fresh);
  /// The number given to the position of an entry, UINT32_MAX while it has none.
  std::uint32_t numberAt(std::int64_t entry) const;
  /// Who holds the entry's position in the search (what that means is the search's own).
  std::atomic<std::uint64_t>& holderAt(std::int64_t entry);
  /// Gives the entry's position the next number (by the leading process alone); -1 when there
  /// is room for no more positions.
  std::int64_t number(std::int64_t entry);
  /// The position's number, or -1 when it was never reached.
  std::int64_t find(const StateKey& key) const;
  StateInfo& info(std::uint32_t id);
  const StateKey& key(std::uint32_t id) const;
  /// Appends a move; its number, or -1 when the table of moves is full.
  std::int64_t addEdge(const Edge& e);

  std::uint32_t stateCount() const;
  std::uint32_t edgeCount() const;
  const Edge& edge(std::uint32_t i) const;

  /// Positions left unexplored because the table was full or the line too long.
  std::atomic<std::uint32_t>& cutOff();
  /// Copies that could not be made or ended abnormally.
  std::atomic<std::uint32_t>& failures();

 private:
  struct Header;
  struct Slot;
  void* memory_ = nullptr;
  std::size_t bytes_ = 0;
  Header* header_ = nullptr;
  Slot* slots_ = nullptr;
  StateInfo* infos_ = nullptr;
  StateKey* keys_ = nullptr;
  Edge* edges_ = nullptr;
  std::uint32_t slotMask_ = 0, maxStates_ = 0, maxEdges_ = 0;
};

}  // namespace solver
