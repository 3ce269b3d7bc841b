#pragma once
// What `check-levels` asks of the solver's figures for a level: it can be won, by a line the
// search played, with time to spare on the countdown; the board comes to rest after every move
// the search played; and, where the rules say so, no dead end can be reached.
#include <functional>
#include <string>
#include <vector>

#include "app/solve_level.h"

namespace boltfall {

struct ProofRules {
  /// Seconds of the countdown that must be left when the search's winning line has been played
  /// (a player thinks between moves; the line itself is played without a pause).
  double marginSeconds = 10;
  /// Levels 1 to this one may have no reachable dead end (0: none is checked): the search of
  /// such a level must finish, within `maxStates` positions.
  int noDeadEndsThrough = 10;
  int maxStates = 20000;
  /// Only the stored solutions are replayed; the solver proves nothing (for the sanitizer
  /// builds, where its thousands of process copies are slow).
  bool replayOnly = false;
};

/// The solver's options for proving a level under `rules`: a full search where dead ends are
/// counted, else a search that stops at its first cleared board.
SolveOptions proofOptions(int levelNumber, const ProofRules& rules, int jobs);

/// Moves above the lower bound that a first-win proof's lines may take, tried in turn; then no
/// bound.
inline constexpr int kProofSlacks[] = {4, 10};
/// Positions a bounded proof search may reach before the next bound is tried (a cap counted in
/// positions, so that the proof found never depends on the machine).
inline constexpr int kBoundedProofStates = 6000;
/// Wall seconds after which any proof search is stopped as an error (a safety net only).
inline constexpr double kProofSafetySeconds = 900;

/// A first-win proof: a search for the first cleared board, its lines first bounded a few moves
/// above the lower bound (kProofSlacks), the bound lifted only when no line within it wins, so
/// that the line found is short enough for the countdown. `solveWith` solves the level.
LevelFigures firstWinProof(const std::function<LevelFigures(const SolveOptions&)>& solveWith, SolveOptions options);

/// Why the figures do not prove the level; empty when they do.
std::vector<std::string> proofProblems(const LevelFigures& figures, const ProofRules& rules);

}  // namespace boltfall
