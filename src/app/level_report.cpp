#include "app/level_report.h"

#include <algorithm>
#include <fmt/format.h>
#include <ostream>

#include "platform/render/png_file.h"
#include "app/level_curve.h"
#include "app/solve_command.h"
#include "app/solve_level.h"
#include "app/solve_output.h"

namespace boltfall {

int levelReport(const std::filesystem::path& contentDir, const LevelReportOptions& options, std::ostream& out,
                std::ostream& err) {
  const int count = buildLevelCount(contentDir);
  if (count <= 0) {
    err << fmt::format("boltfall level-report: no levels in {}\n", contentDir.string());
    return 1;
  }
  std::vector<CurvePoint> points;
  bool allWon = true;
  printSolveHeader(out);
  for (int n = 1; n <= count; ++n) {
    SolveOptions full;
    full.jobs = options.jobs;
    full.maxStates = options.maxStates;
    full.playouts = 1000;
    LevelFigures f = solveBuildLevel(contentDir, n, full);
    printSolveRow(f, out);
    CurvePoint p;
    p.level = n;
    p.boss = isBossLevel(n);
    p.budget = f.budget;
    p.lowerBound = f.lowerBound;
    if (f.complete()) p.deadShare = f.analysis.deadShare();
    // The graph joins boards that read the same; where its minimum undercuts the lower bound it
    // joined boards that lay differently, and only the range is sure.
    const bool exact = f.complete() && f.analysis.winnable && f.analysis.minMoves >= f.lowerBound;
    p.exact = exact;
    p.minMoves = f.analysis.minMoves;
    if (f.wonAt < 0) {
      SolveOptions quick;
      quick.jobs = options.jobs;
      quick.firstWin = true;
      quick.playouts = 0;
      LevelFigures w = solveBuildLevel(contentDir, n, quick);
      printSolveRow(w, out);
      f.taps = w.taps;
      f.wonAt = w.wonAt;
      f.timeLeft = w.timeLeft;
    }
    allWon = allWon && f.wonAt >= 0;
    p.lineMoves = std::max(f.lineMoves(), p.lowerBound);
    p.lowerBound = std::max(p.lowerBound, f.complete() && f.analysis.winnable ? f.analysis.minMoves : 0);
    p.timeLeft = f.wonAt >= 0 ? f.timeLeft : 0;
    points.push_back(p);
  }
  Picture pic = drawCurve(points);
  std::string error;
  if (!pf::writePng(options.picture, pic.width, pic.height, pic.pixels, error)) {
    err << fmt::format("boltfall level-report: cannot write {}: {}\n", options.picture.string(), error);
    return 1;
  }
  out << fmt::format("level-report: {} levels drawn in {}\n", count, options.picture.string());
  return allWon ? 0 : 1;
}

}  // namespace boltfall
