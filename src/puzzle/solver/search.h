#pragma once
// The search over the running level: from the board at rest, every move the board takes is
// played in a copy of the process (forked.h), so each copy starts from the exact board its
// parent stands on, never from a replay. A copy that reaches a new position goes on from it;
// one that reaches a known position records the move and ends. Moves that let a piece fall are
// tried first, and at most `jobs` copies play at once.
//
// Measured on this machine (see the level notes): a move costs about one to three milliseconds
// of computer time for one to three seconds of game time.
#include <cstdint>
#include <functional>

#include "puzzle/solver/board_reading.h"
#include "puzzle/solver/state_graph.h"

namespace pf {
class ScriptRunner;
}

namespace solver {

struct SearchLimits {
  /// Processes playing moves at once, this one included.
  int jobs = 3;
  /// Longest line a copy follows before it stops (each step of a line is a waiting process).
  int maxDepth = 80;
  /// With a bound: lines longer than this many moves, counting the lower bound of what is left,
  /// are not followed (0: every reachable position is explored).
  int moveBound = 0;
  /// Stop at the first cleared board: a proof that the level can be won, and a line that wins
  /// it (the moves that drop a piece go first, so the line is short), without the dead ends.
  bool firstWin = false;
  /// Asked before each move is tried: true once the search should stop where it stands (a
  /// tool's time budget). The positions left then count as unexplored.
  std::function<bool()> giveUp;
};

/// Explores from the current board, which must be at rest and take taps; fills `graph`, whose
/// position 0 is the start. Returns in the original process once every copy has ended.
void explore(pf::ScriptRunner& runner, const Layout& layout, StateGraph& graph, const SearchLimits& limits);

}  // namespace solver
