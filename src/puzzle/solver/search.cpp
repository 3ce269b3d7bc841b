#include "puzzle/solver/search.h"

#include <cstdio>
#include <vector>

#include "platform/process/forked.h"
#include "puzzle/solver/move_play.h"

namespace solver {
namespace {

namespace fk = pf::forked;

class Explorer {
 public:
  Explorer(pf::ScriptRunner& runner, const Layout& layout, StateGraph& graph, const SearchLimits& limits)
      : runner_(runner), layout_(layout), graph_(graph), limits_(limits) {}

  /// This process stands on position `id` at rest and is counted as running: try every move.
  void expand(std::uint32_t id, std::uint32_t depth) {
    depth_ = depth;
    const BoardRead board = readBoard(layout_);
    std::vector<int> copies;
    if (static_cast<int>(depth) >= limits_.maxDepth) {
      // Left unexplored: the analysis counts it and gives it the benefit of the doubt, unless a
      // shorter line reaches it later.
      graph_.cutOff().fetch_add(1);
      graph_.info(id).tooDeep = 1;
      graph_.running().fetch_sub(1);
      return;
    }
    for (const Move& m : legalMoves(layout_, board)) {
      if (!graph_.stop().load() && limits_.giveUp && limits_.giveUp()) graph_.stop() = 1;
      if (graph_.stop().load()) break;
      graph_.running().fetch_add(1);
      std::fflush(nullptr);
      const int child = fk::copyProcess();
      if (child == 0) {
        if (!step(id, m)) graph_.running().fetch_sub(1);
        fk::exitNow(0);
      }
      if (child < 0) {
        graph_.running().fetch_sub(1);
        graph_.failures().fetch_add(1);
        continue;
      }
      // Too many at work: wait for this copy (it plays in this process's place), so that the
      // processes alive are the lines being followed and never a growing crowd.
      if (graph_.running().load() > limits_.jobs) {
        graph_.running().fetch_sub(1);
        if (fk::waitCopy(child) != 0) graph_.failures().fetch_add(1);
        graph_.running().fetch_add(1);
      } else {
        copies.push_back(child);
      }
    }
    if (!graph_.stop().load()) graph_.info(id).expanded = 1;
    graph_.running().fetch_sub(1);
    for (int c : copies)
      if (fk::waitCopy(c) != 0) graph_.failures().fetch_add(1);
  }

 private:
  /// In a fresh copy standing on `from`: play the move and go on from where it leads. True when
  /// it went on (expand has then given up this copy's place among the running ones).
  bool step(std::uint32_t from, const Move& m) {
    const MovePlayed played = playMove(runner_, m);
    if (!played.taken) return false;
    const BoardRead after = readBoard(layout_);
    bool fresh = false;
    const std::int64_t to = graph_.claim(after.key, fresh);
    graph_.info(from).moves.fetch_add(1);
    if (to < 0) {
      graph_.cutOff().fetch_add(1);
      return false;
    }
    const auto id = static_cast<std::uint32_t>(to);
    Edge e;
    e.from = from;
    e.to = id;
    e.fromHole = static_cast<std::int16_t>(m.from);
    e.toHole = static_cast<std::int16_t>(m.to);
    e.bolt = static_cast<std::int16_t>(m.bolt);
    e.restless = played.restless ? 1 : 0;
    e.seconds = static_cast<float>(played.seconds);
    const std::int64_t edge = graph_.addEdge(e);
    if (edge < 0) graph_.cutOff().fetch_add(1);
    StateInfo& info = graph_.info(id);
    const std::uint32_t depth = depth_ + 1;
    if (!fresh) {
      // A position left unexplored for the length of the line that reached it is explored
      // from this shorter one (by the one copy that takes it).
      std::uint32_t known = info.depth.load();
      if (info.tooDeep.load() && depth < known && info.tooDeep.exchange(0) == 1) {
        info.depth = depth;
        graph_.cutOff().fetch_sub(1);
        info.parentEdge = edge < 0 ? UINT32_MAX : static_cast<std::uint32_t>(edge);
        expand(id, depth);
        return true;
      }
      // With a bound, a position reached by a shorter line than before is explored again: the
      // bound may have cut it off the first time.
      if (limits_.moveBound <= 0 || info.cleared) return false;
      do {
        if (depth >= known) return false;
      } while (!info.depth.compare_exchange_weak(known, depth));
    } else {
      info.depth = depth;
    }
    info.parentEdge = edge < 0 ? UINT32_MAX : static_cast<std::uint32_t>(edge);
    info.cleared = after.cleared ? 1 : 0;
    info.restless = played.restless ? 1 : 0;
    info.hanging = static_cast<std::uint8_t>(after.hangingPieces);
    if (after.cleared) {
      if (limits_.firstWin) graph_.stop() = 1;
      info.expanded = 1;
      return false;
    }
    if (limits_.moveBound > 0 && static_cast<int>(depth) + movesLowerBound(layout_, after.key) > limits_.moveBound) {
      graph_.cutOff().fetch_add(1);
      return false;
    }
    // This copy now stands on the new position: it explores it, counted as running already.
    expand(id, depth);
    return true;
  }

  pf::ScriptRunner& runner_;
  const Layout& layout_;
  StateGraph& graph_;
  const SearchLimits& limits_;
  /// Moves along the line this process followed to its position.
  std::uint32_t depth_ = 0;
};

}  // namespace

void explore(pf::ScriptRunner& runner, const Layout& layout, StateGraph& graph, const SearchLimits& limits) {
  const BoardRead start = readBoard(layout);
  bool fresh = false;
  const std::int64_t id = graph.claim(start.key, fresh);
  if (id != 0) return;
  StateInfo& info = graph.info(0);
  info.cleared = start.cleared ? 1 : 0;
  info.hanging = static_cast<std::uint8_t>(start.hangingPieces);
  if (start.cleared) {
    info.expanded = 1;
    return;
  }
  graph.running().fetch_add(1);
  Explorer(runner, layout, graph, limits).expand(0, 0);
}

}  // namespace solver
