#pragma once
// `boltfall level-report`: solves every level of the build and draws the difficulty curve of the
// set (level_curve.h) as a PNG, printing the solver's table beside it. Levels are solved side by
// side, each in a copy of this process with a search of its own, and each search is capped in
// positions (never by the clock, so the figures do not depend on the machine); or the figures
// come from an earlier `boltfall solve --json`.
#include <filesystem>
#include <iosfwd>

#include "app/solve_level.h"

namespace boltfall {

struct LevelReportOptions {
  std::filesystem::path picture = "level-curve.png";
  /// Moves played at once over all the levels solved side by side (0: as many as the cores
  /// this process may use); each level's search plays two at once.
  int jobs = 0;
  /// Positions a full search may reach before it counts as too large (then check-levels'
  /// bounded proof gives the line, and the minimum is shown as a range).
  int maxStates = 20000;
  /// A safety limit of wall time per level: a search past it stops with an error.
  double maxSeconds = 1200;
  /// Figures to draw instead of solving: what `boltfall solve --json` printed.
  std::filesystem::path from;
  /// Where the figures solved go as JSON (the format of `solve --json`), for a later `--from`.
  std::filesystem::path saveJson;
};

/// One level as the report measures it: a full search capped at `full.maxStates` positions;
/// where it is cut off before a win, check-levels' bounded proof gives the line.
LevelFigures solveForReport(const std::filesystem::path& contentDir, int n, SolveOptions full);

/// 0 when every level was solved and the picture written; 1 otherwise; 2 for a bad `from`.
int levelReport(const std::filesystem::path& contentDir, const LevelReportOptions& options, std::ostream& out,
                std::ostream& err);

}  // namespace boltfall
