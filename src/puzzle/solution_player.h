#pragma once
// Plays the current level's stored solution with real taps, once the board takes taps at all (a
// story level's camera has reached the board), each move waiting as a player would: until every
// piece on the board has come to rest and the board accepts that tap (the bolt is a bolt again
// and no move is running, or the hole is open and a bolt is lifted).
#include <functional>
#include <string>

namespace pf {
class ScriptRunner;
}

/// Seconds a move may wait for the board before the solution is declared stuck.
inline constexpr double kMoveWaitLimitSeconds = 20;
/// Seconds (real time) the first move may wait for taps to be taken at all: a story level's
/// intro shows the story view and flies the camera to the board first.
inline constexpr double kIntroWaitLimitSeconds = 20;

/// Returns false with `error` naming the move when the solution cannot be played; true when every
/// move was tapped (or the game asked to quit on the way).
bool playStoredSolution(pf::ScriptRunner& runner, std::string& error);
/// The same; `beforeFirstTap` runs once, when the first move is about to be tapped (the board
/// has not been touched before it).
bool playStoredSolution(pf::ScriptRunner& runner, std::string& error, const std::function<void()>& beforeFirstTap);
