#include "app/level_report.h"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <unistd.h>

#include "platform/process/forked.h"
#include "platform/render/png_file.h"
#include "app/level_curve.h"
#include "app/level_proof.h"
#include "app/solve_command.h"
#include "app/solve_level.h"
#include "app/solve_output.h"
#include "app/scratch_dir.h"

namespace boltfall {
namespace {

namespace fk = pf::forked;

/// Milliseconds between looks at the runs still solving.
constexpr int kPollMilliseconds = 50;
/// Moves each level's search plays at once.
constexpr int kSearchJobs = 2;

/// One level, as the report solves it: a full search capped in positions; where that is cut
/// off before it wins, check-levels' bounded proof gives the line and the time it leaves.
}  // namespace

LevelFigures solveForReport(const std::filesystem::path& contentDir, int n, SolveOptions full) {
  full.firstWin = false;
  full.moveBound = 0;
  full.boundSlack = 0;
  LevelFigures f = solveBuildLevel(contentDir, n, full);
  if (f.wonAt < 0 && !f.collect && f.error.find("there is no level") == std::string::npos &&
      f.error.find("safety limit") == std::string::npos) {
    SolveOptions quick = full;
    quick.maxStates = std::max(full.maxStates, 20000);
    LevelFigures w = firstWinProof([&](const SolveOptions& o) { return solveBuildLevel(contentDir, n, o); }, quick);
    f.taps = w.taps;
    f.lineReplayed = w.lineReplayed;
    f.clearedAt = w.clearedAt;
    f.wonAt = w.wonAt;
    f.timeLeft = w.timeLeft;
    f.analysis.winnable = f.analysis.winnable || w.analysis.winnable;
    if (!f.analysis.winnable || f.analysis.minMoves < 0) {
      f.analysis.line = w.analysis.line;
      f.analysis.lineSeconds = w.analysis.lineSeconds;
    }
    f.wallSeconds += w.wallSeconds;
    if (w.wonAt >= 0) f.error.clear();
    else if (f.error.empty()) f.error = w.error.empty() ? "no winning line was found" : w.error;
  }
  return f;
}

namespace {

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Solves levels 1..count, several at once, each by a fresh run of this program
/// (`solve N --json --for-report`) that leaves its figures as JSON in a scratch folder; the rows
/// are printed in level order as they become ready. A fresh program, not a copy of this one:
/// the copies a search makes share the kernel's bookkeeping of their common memory, which every
/// copy made or ended anywhere in one family locks, so levels of one family slow each other.
std::vector<LevelFigures> solveAll(const std::filesystem::path& contentDir, int count, const LevelReportOptions& options,
                                   std::ostream& out) {
  ScratchDir scratch("boltfall-report");
  const int jobs = std::max(1, options.jobs);
  const int levelsAtOnce = std::max(1, (jobs + kSearchJobs - 1) / kSearchJobs);
  const std::string program = fk::thisProgram();
  std::vector<LevelFigures> results(static_cast<std::size_t>(count));
  std::vector<bool> ready(static_cast<std::size_t>(count), false);
  std::map<int, int> running;  // process -> level
  int next = 1, printed = 1;
  auto fileOf = [&](int n) { return scratch.path() / fmt::format("level{:03}.json", n); };
  auto collect = [&](int n, int status) {
    LevelFigures f;
    std::vector<LevelFigures> read;
    std::string error;
    if (status >= 0 && readSolveJson(readFile(fileOf(n)), read, error) && read.size() == 1) {
      f = std::move(read[0]);
    } else {
      f.number = n;
      f.error = fmt::format("the run solving it ended abnormally (status {})", status);
    }
    results[static_cast<std::size_t>(n - 1)] = std::move(f);
    ready[static_cast<std::size_t>(n - 1)] = true;
    for (; printed <= count && ready[static_cast<std::size_t>(printed - 1)]; ++printed)
      printSolveRow(results[static_cast<std::size_t>(printed - 1)], out);
  };
  while (next <= count || !running.empty()) {
    while (next <= count && static_cast<int>(running.size()) < levelsAtOnce) {
      const int n = next++;
      const int id = program.empty() ? -1
                                     : fk::startProgram({program, "solve", std::to_string(n), "--json", "--for-report",
                                                         "--jobs", std::to_string(kSearchJobs), "--max-states",
                                                         std::to_string(options.maxStates), "--seconds",
                                                         fmt::format("{}", options.maxSeconds), "--content",
                                                         contentDir.string()},
                                                        fileOf(n).string());
      if (id < 0) collect(n, -1);
      else running[id] = n;
    }
    bool any = false;
    for (auto it = running.begin(); it != running.end();) {
      int status = 0;
      if (fk::copyEnded(it->first, status)) {
        collect(it->second, status);
        it = running.erase(it);
        any = true;
      } else {
        ++it;
      }
    }
    if (!any && !running.empty()) fk::sleepMilliseconds(kPollMilliseconds);
  }
  return results;
}

CurvePoint pointOf(const LevelFigures& f) {
  CurvePoint p;
  p.level = f.number;
  p.boss = isBossLevel(f.number);
  p.collect = f.collect;
  p.budget = f.budget;
  p.lowerBound = f.lowerBound;
  const solver::Analysis& a = f.analysis;
  const bool complete = f.complete() && f.error.empty();
  if (complete) {
    p.deadShare = a.deadShare();
    p.randomShare = a.randomWinShare();
  }
  // The graph joins boards that read the same; where its minimum undercuts the lower bound it
  // joined boards that lay differently, and only the range is sure.
  p.exact = complete && a.winnable && a.minMoves >= f.lowerBound;
  p.minMoves = a.minMoves;
  p.lineMoves = std::max(f.lineMoves(), p.lowerBound);
  p.lowerBound = std::max(p.lowerBound, complete && a.winnable ? a.minMoves : 0);
  p.won = f.wonAt >= 0;
  p.timeLeft = p.won ? f.timeLeft : 0;
  return p;
}

}  // namespace

int levelReport(const std::filesystem::path& contentDir, const LevelReportOptions& options, std::ostream& out,
                std::ostream& err) {
  std::vector<LevelFigures> figures;
  if (!options.from.empty()) {
    std::string error;
    if (!std::filesystem::is_regular_file(options.from) || !readSolveJson(readFile(options.from), figures, error)) {
      err << fmt::format("boltfall level-report: {}: {}\n", options.from.string(),
                         error.empty() ? "cannot be read" : error);
      return 2;
    }
    figures.erase(std::remove_if(figures.begin(), figures.end(), [](const LevelFigures& f) { return f.number < 1; }),
                  figures.end());
    std::sort(figures.begin(), figures.end(), [](auto& a, auto& b) { return a.number < b.number; });
    if (figures.empty()) {
      err << fmt::format("boltfall level-report: {}: no level of the build in it\n", options.from.string());
      return 2;
    }
    printSolveTable(figures, out);
  } else {
    const int count = buildLevelCount(contentDir);
    if (count <= 0) {
      err << fmt::format("boltfall level-report: no levels in {}\n", contentDir.string());
      return 1;
    }
    printSolveHeader(out);
    figures = solveAll(contentDir, count, options, out);
    if (!options.saveJson.empty()) {
      std::ofstream json(options.saveJson);
      json << solveJson(figures);
      if (!json) err << fmt::format("boltfall level-report: cannot write {}\n", options.saveJson.string());
    }
  }
  std::vector<CurvePoint> points;
  bool allWon = true;
  for (const LevelFigures& f : figures) {
    points.push_back(pointOf(f));
    allWon = allWon && (f.collect || f.wonAt >= 0);
  }
  Picture pic = drawCurve(points);
  std::string error;
  if (!pf::writePng(options.picture, pic.width, pic.height, pic.pixels, error)) {
    err << fmt::format("boltfall level-report: cannot write {}: {}\n", options.picture.string(), error);
    return 1;
  }
  out << fmt::format("level-report: {} levels drawn in {}\n", points.size(), options.picture.string());
  return allWon ? 0 : 1;
}

}  // namespace boltfall
