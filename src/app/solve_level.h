#pragma once
// `boltfall solve LEVEL`: the level is played headless and searched move by move over the real
// board (puzzle/solver/), and the result is measured: the fewest moves that clear it and the
// time that line takes against the countdown, the dead ends a player can reach, and how often
// random play clears it.
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/solver/analysis.h"

namespace pf::forked {
class Gate;
}

namespace boltfall {

struct SolveOptions {
  /// Moves the search plays at once (each in a copy of the game).
  int jobs = 3;
  /// When set: a gate shared by several searches side by side (each level of a report), that
  /// lets as many moves be played at once over all of them as it was made with.
  pf::forked::Gate* sharedJobs = nullptr;
  /// Random players on the finished graph.
  int playouts = 1000;
  int playoutMoves = 60;
  /// Room in the shared tables.
  int maxStates = 200000;
  /// 0: explore every reachable position (dead ends are counted); otherwise stop lines longer
  /// than this many moves (with the lower bound of what is left).
  int moveBound = 0;
  /// When above 0: the bound is the start's lower bound plus this many moves.
  int boundSlack = 0;
  /// Positions tell apart how pieces on fewer than two bolts lie on the fine grid
  /// (solver::PoseGrid::fine) instead of the coarse one.
  bool finePoses = false;
  /// Stop at the first cleared board (a proof and a winning line; no dead ends, no minimum).
  bool firstWin = false;
  /// New positions one round of the search may reach (each waits in a process of its own).
  int maxWidth = 2000;
  /// Above 0: a safety limit of wall time. A search that runs past it stops and reports an
  /// error (its figures would depend on the machine); caps that shape a result are counted in
  /// positions and moves.
  double maxSeconds = 0;
};

struct LevelFigures {
  std::string entry;  // "levels/level04.json", or the file given
  int number = 0;     // the level's number; 0 for a file outside the build
  std::string name, mode;
  int pieces = 0;
  /// The countdown: 15 s a piece plus 30 s.
  double budget = 0;
  solver::Analysis analysis;
  /// The fewest-moves line as taps ("Bolt3", "Hole7", ...), read off the board as it was played.
  std::vector<std::string> taps;
  /// The line played again from the start with the countdown running: whether each move led
  /// where the search said, the seconds from the scene's start to the cleared board and to the
  /// win, and what was left of the countdown at the win.
  bool lineReplayed = false;
  double clearedAt = -1, wonAt = -1, timeLeft = 0;
  /// Moves of the replayed line that led elsewhere than the search had seen (the board read the
  /// same but lay otherwise); the replay then went on from where it was.
  int divergences = 0;
  int lineMoves() const { return static_cast<int>(taps.size() / 2); }
  /// The board was still moving when the search was to begin.
  bool startRestless = false;
  /// The lower bound at the start.
  int lowerBound = 0;
  /// A collect board: every tap collects a bolt and no move can be wasted, so there is nothing
  /// to search; its stored solution, played by check-levels, proves it.
  bool collect = false;
  /// The search stopped at its first cleared board: the graph's figures are partial.
  bool firstWin = false;
  /// Wall-clock seconds the whole solve took.
  double wallSeconds = 0;
  std::string error;
  /// Moves whose positions found no room in the tables or lay beyond the bound.
  int cutOff = 0;
  /// The search ended before a round that reached more positions than its caps allow.
  bool tooWide = false;
  bool complete() const { return analysis.unexplored == 0 && cutOff == 0 && !firstWin; }
};

/// Level `number` of the build (build index number + 1).
LevelFigures solveBuildLevel(const std::filesystem::path& contentDir, int number, const SolveOptions& options);
/// A level file anywhere (played in place of level 1).
LevelFigures solveLevelFile(const std::filesystem::path& contentDir, const std::filesystem::path& file,
                            const SolveOptions& options);

}  // namespace boltfall
