#pragma once
// Plays the current level's stored solution with real taps, each move waiting until the board
// accepts that tap: the bolt is a bolt again and no move is running, or the hole is open and a
// bolt is lifted.
#include <string>

namespace pf {
class ScriptRunner;
}

/// Seconds a move may wait for the board before the solution is declared stuck.
inline constexpr double kMoveWaitLimitSeconds = 20;

/// Returns false with `error` naming the move when the solution cannot be played; true when every
/// move was tapped (or the game asked to quit on the way).
bool playStoredSolution(pf::ScriptRunner& runner, std::string& error);
