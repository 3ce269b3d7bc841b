#pragma once
// `boltfall level-report`: solves every level of the build and draws the difficulty curve of the
// set (level_curve.h) as a PNG, printing the solver's table beside it.
#include <filesystem>
#include <iosfwd>

namespace boltfall {

struct LevelReportOptions {
  std::filesystem::path picture = "level-curve.png";
  int jobs = 3;
  /// Positions a full search may reach before it counts as too large (then only a winning line
  /// is searched for, and the minimum is shown as a range).
  int maxStates = 600;
};

/// 0 when every level was solved and the picture written; 1 otherwise.
int levelReport(const std::filesystem::path& contentDir, const LevelReportOptions& options, std::ostream& out,
                std::ostream& err);

}  // namespace boltfall
