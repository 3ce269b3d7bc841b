#pragma once
// The difficulty curve of the whole level set as a picture: per level, the fewest moves (or,
// where the search was too large to finish, the range between the lower bound and the line it
// found), the share of random players who win, the share of reachable positions that are dead
// ends, and the countdown left after the winning line; each bar carries its figure, and boss
// levels stand out.
#include <cstdint>
#include <vector>

namespace boltfall {

struct CurvePoint {
  int level = 0;
  bool boss = false;
  /// A collect board: nothing to search, drawn as such.
  bool collect = false;
  /// Exact fewest moves when `exact`; otherwise the lower bound and the found line's length.
  bool exact = false;
  int minMoves = 0, lowerBound = 0, lineMoves = 0;
  /// Share of reachable positions that are dead ends, 0..1; below 0 when not known.
  double deadShare = -1;
  /// Share of random players who clear the board, 0..1; below 0 when not known.
  double randomShare = -1;
  /// A winning line was played to the win with the countdown running.
  bool won = false;
  /// Seconds left on the countdown after the winning line, and the countdown.
  double timeLeft = 0, budget = 0;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row from the top-left
};

Picture drawCurve(const std::vector<CurvePoint>& points);

/// Boss levels of the level progress table: 4, 10, 15, 20, ..., 70.
bool isBossLevel(int level);

}  // namespace boltfall
