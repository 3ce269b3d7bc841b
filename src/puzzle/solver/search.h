#pragma once
// The search over the running level: from the board at rest, every move the board takes is
// played in a copy of the process (forked.h), so each copy starts from the exact board its
// parent stands on, never from a replay.
//
// The search goes a round of moves at a time: every position found and not explored yet is
// held by a waiting copy standing on it; those a round explores each play all their moves,
// `jobs` at once over all of them, in copies of their own, which read where they arrive and
// wait in turn. Once the round has ended, the leading process (the one that called explore,
// which never moves) numbers the new positions and enters the moves in a fixed order (by the
// position they left, then by the move), and of the copies that reached one new position it
// keeps the first in that order. So the graph, every figure read from it and every line
// replayed from it come out the same however the machine schedules the copies and however many
// play at once. A full search goes breadth first (each round explores every position the last
// one found), so the line that first reaches a position is a shortest one, played move after
// move by one family of copies; a search for a first win explores the few most promising
// positions each round (fewest moves so far plus the lower bound of those still needed).
#include <cstdint>
#include <functional>

#include "puzzle/solver/board_reading.h"
#include "puzzle/solver/state_graph.h"

namespace pf {
class ScriptRunner;
namespace forked {
class Gate;
}
}  // namespace pf

namespace solver {

struct SearchLimits {
  /// Moves played at once (each in a process of its own).
  int jobs = 3;
  /// When set, moves are played when this gate (shared by several searches, in memory from
  /// pf::forked::mapShared) lets them, instead of `jobs` at once for this search alone.
  pf::forked::Gate* sharedJobs = nullptr;
  /// Rounds of moves searched at most (the longest line).
  int maxDepth = 80;
  /// New positions one round may reach (each waits in a process of its own until the next
  /// round): a round that reaches more ends the search there, its positions unexplored.
  int maxWidth = 2000;
  /// With a bound: lines longer than this many moves, counting the lower bound of what is left,
  /// are not followed (0: every reachable position is explored).
  int moveBound = 0;
  /// Stop after the first round that clears the board: a proof that the level can be won and a
  /// shortest line (within the bound), without the dead ends.
  bool firstWin = false;
  /// Asked between rounds, never in the middle of one: true once the search has run past a
  /// safety limit of the tool's (wall time). The search then stops and says so (timedOut);
  /// figures of a search stopped so must never pass for a result.
  std::function<bool()> overTime;
};

struct SearchOutcome {
  /// Rounds played, and the longest line explored.
  int rounds = 0;
  /// The search stopped at the tool's safety limit.
  bool timedOut = false;
  /// A round reached more positions than the limits allow (width or table): the search ended
  /// before it.
  bool tooWide = false;
};

/// Explores from the current board, which must be at rest and take taps; fills `graph`, whose
/// position 0 is the start. Returns in the original process, which still stands on the start,
/// once every copy has ended.
SearchOutcome explore(pf::ScriptRunner& runner, const Layout& layout, StateGraph& graph, const SearchLimits& limits);

}  // namespace solver
