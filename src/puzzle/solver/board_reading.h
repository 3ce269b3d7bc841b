#pragma once
// The board of the running level read as a puzzle position: which hole each bolt stands in,
// which pieces have fallen, which keys are taken. Two boards that read the same are the same
// position: bolts without a lock are alike, so only the set of filled holes counts, and a locked
// bolt cannot move until its key is taken, so the keys say where the locked ones stand. Where the
// pieces that fewer than two bolts hold rest is part of it too, on a grid (Layout::poseGrid): the
// same bolts can hold a plank in two ways.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/level/level_file.h"

namespace solver {

/// A position, small enough for a table shared between processes.
struct StateKey {
  std::uint64_t filledHoles = 0;   // bit h: hole h + 1 holds a bolt
  std::uint64_t fallenPieces = 0;  // bit i: piece i + 1 has left the board
  std::uint32_t takenKeys = 0;     // bit k: key k + 1 is taken
  std::uint32_t spare = 0;
  /// Where the pieces on the board rest, coarsely (a plank lying on a bolt differs from one
  /// that slid off it, though every bolt stands where it stood).
  std::uint64_t poses = 0;
  bool operator==(const StateKey&) const = default;
};

std::uint64_t hashOf(const StateKey& key);

/// A move: the bolt standing in hole `from` is carried into the free hole `to` (0-based holes).
struct Move {
  int from = 0, to = 0;
  /// The bolt's name on the board when the move was read ("Bolt3"), for taps and solutions.
  int bolt = 0;
  /// The move leaves a piece with no bolt through it: tried first.
  bool drops = false;
};

/// The grid on which a position tells apart how a piece on fewer than two bolts lies.
struct PoseGrid {
  float step = 1.0f;              // board units
  float angleStep = 0.78539816f;  // radians: an eighth of a turn
  /// Finer: about a quarter of a hole apart and 11 degrees. Every history leaves a swinging
  /// plank a little otherwise, so graphs grow several times larger.
  static PoseGrid fine() { return {0.25f, 0.2f}; }
};

/// What the search needs to know of the level beyond the live board.
struct Layout {
  int holes = 0, pieces = 0, bolts = 0, keys = 0;
  /// Holes (0-based) each piece lies over.
  std::vector<std::vector<int>> over;
  /// How coarsely the rest of a piece on fewer than two bolts counts. The default tells apart a
  /// plank tipped left from one tipped right or hanging straight, not a few degrees.
  PoseGrid poseGrid;
  static Layout of(const level::Level& lvl);
};

/// The live board, read now.
struct BoardRead {
  StateKey key;
  /// boltAt[h]: the bolt (1-based) in hole h, 0 for none.
  std::vector<int> boltAt;
  /// Bolts that can be tapped now (no lock on them), by hole.
  std::vector<bool> tappableAt;
  /// Holes open to a bolt: uncovered by wood and empty.
  std::vector<bool> freeHole;
  /// Pieces still on the board that no bolt passes through: they rest on a bolt or a piece
  /// they are not pinned by.
  int hangingPieces = 0;
  /// Every piece has been caught.
  bool cleared = false;
};

/// Reads the board of the running level scene. Holes, plugs, bolts, pieces and keys are found by
/// their names (Hole1, Plug1, Bolt1, Piece1, Key1).
BoardRead readBoard(const Layout& layout);

/// Every move the board offers now, those that let a piece fall first.
std::vector<Move> legalMoves(const Layout& layout, const BoardRead& board);

/// A lower bound of the moves still needed: every bolt that passes through a piece still on the
/// board must move at least once.
int movesLowerBound(const Layout& layout, const StateKey& key);

/// "Bolt3 Hole7" style names.
std::string boltName(int bolt);
std::string holeName(int hole0);

}  // namespace solver
