#pragma once
// What a finished search says about a level: the fewest moves to a cleared board (the quickest
// such line), the positions from which the board can no longer be cleared, and how often a
// player who picks moves at random clears it.
#include <cstdint>
#include <vector>

#include "puzzle/solver/state_graph.h"

namespace solver {

struct Analysis {
  int states = 0, moves = 0;
  bool winnable = false;
  int minMoves = -1;
  /// Game seconds the fewest-moves line takes, moves and rests (the quickest of those lines).
  double lineSeconds = 0;
  /// The line as edges of the graph, in order.
  std::vector<Edge> line;
  int clearedStates = 0;
  /// Positions from which no line clears the board: those where the board offers no move at
  /// all, and the silent ones that still offer moves.
  int deadEnds = 0, deadNoMove = 0, deadSilent = 0;
  /// Positions whose moves were not all tried (the search was cut off there).
  int unexplored = 0;
  /// Positions where the board never came to rest, and where a piece rests unpinned.
  int restless = 0, hanging = 0;
  /// Positions whose bolts, fallen pieces and taken keys are those of another position, told
  /// apart only by how a piece held by fewer than two bolts lies.
  int poseSplit = 0;
  /// The fewest moves that reach a dead end from the start; -1 when none is reachable.
  int nearestDeadEnd = -1;
  int playouts = 0, playoutWins = 0;
  /// Per position: the fewest moves to a cleared board (-1: none), and the moves leaving it
  /// (numbers of graph edges).
  std::vector<int> toWin;
  std::vector<std::vector<std::uint32_t>> out;
  double randomWinShare() const { return playouts ? static_cast<double>(playoutWins) / playouts : 0; }
  double deadShare() const { return states ? static_cast<double>(deadEnds) / states : 0; }
};

/// Reads the graph. `playouts` random players each pick uniformly among the moves of their
/// position until the board is cleared, no move is left, or `playoutMoves` moves are made;
/// `seed` makes them repeatable.
Analysis analyse(StateGraph& graph, int playouts, int playoutMoves, std::uint64_t seed);

}  // namespace solver
