#pragma once
// Plays one move on the running level with real taps, as a player does: tap the bolt, wait for
// it to rise, tap the hole, and wait until the board has come to rest again.
#include "puzzle/solver/board_reading.h"

namespace pf {
class ScriptRunner;
}

namespace solver {

struct MovePlayed {
  /// The board took both taps (the bolt rose, the hole took it).
  bool taken = false;
  /// The board had not come to rest within the limit (a piece jammed or still swinging).
  bool restless = false;
  /// Seconds of game time from the bolt tap until the board rests again.
  double seconds = 0;
};

/// Seconds a board may take to come to rest after a move before it counts as restless.
inline constexpr double kRestLimitSeconds = 12;

MovePlayed playMove(pf::ScriptRunner& runner, const Move& move);

/// Runs frames until the board is settled, at most `limitSeconds`; false when it never was.
bool waitForRest(pf::ScriptRunner& runner, double limitSeconds);

}  // namespace solver
