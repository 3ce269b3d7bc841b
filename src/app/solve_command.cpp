/*
 * Turns the arguments of one solve run into solver calls and an exit status. Each argument is
 * tried as a range, then as a level number, then as a file, and the figures go through one
 * collecting step that also prints the table row. With JSON output nothing is printed until every
 * argument is done.
 */
#include "app/solve_command.h"

#include <charconv>
#include <fmt/format.h>
#include <ostream>
#include <unistd.h>

#include "platform/engine.h"
#include "platform/scene/scene_manager.h"
#include "puzzle/level/level_source.h"
#include "app/level_report.h"
#include "app/solve_output.h"

namespace boltfall {
namespace {

// The whole text must be digits of a value from 1 up: "4x" stops short of the end, and "0", "-3"
// and "" fail too, so the caller can go on to try it as a file name.
std::optional<int> number(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size() || v < 1) return std::nullopt;
  return v;
}

}  // namespace

int buildLevelCount(const std::filesystem::path& contentDir) {
  std::string pattern = (std::filesystem::temp_directory_path() / "boltfall-count-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 0;
  int count = 0;
  {
    // The engine lives in this inner block so that it is gone before its data folder is removed
    // below.
    pf::EngineConfig config;
    config.dataDir = pattern;
    config.contentDir = contentDir;
    config.echoLog = false;
    pf::Engine engine(std::move(config));
    // Level n sits at build index n + 1, so with levels at indexes 2 to 4 the count ends at 3. The
    // first entry that is no level ends the count.
    if (engine.scenes().loadBuildList(contentDir))
      for (int i = 2; i < engine.scenes().sceneCount() && level::isLevelEntry(engine.scenes().scenePath(i)); ++i)
        count = i - 1;
  }
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  return count;
}

int runSolve(const std::filesystem::path& contentDir, const SolveCommand& command, std::ostream& out, std::ostream& err) {
  if (command.options.jobs < 1) {
    err << "boltfall solve: --jobs needs 1 or more\n";
    return 2;
  }
  std::vector<std::string> asked = command.levels;
  if (asked.empty()) asked.push_back(fmt::format("1-{}", buildLevelCount(contentDir)));
  std::vector<LevelFigures> results;
  auto solveNumber = [&](int n) {
    return command.forReport ? solveForReport(contentDir, n, command.options) : solveBuildLevel(contentDir, n, command.options);
  };
  // The table is printed a row at a time, as each level is done.
  if (!command.json) printSolveHeader(out);
  auto add = [&](LevelFigures f) {
    if (!command.json) printSolveRow(f, out);
    results.push_back(std::move(f));
  };
  for (const std::string& a : asked) {
    if (auto dash = a.find('-'); dash != std::string::npos && dash > 0) {
      auto lo = number(std::string_view(a).substr(0, dash)), hi = number(std::string_view(a).substr(dash + 1));
      if (lo && hi && *lo <= *hi) {
        for (int n = *lo; n <= *hi; ++n) add(solveNumber(n));
        continue;
      }
    }
    if (auto n = number(a)) {
      add(solveNumber(*n));
      continue;
    }
    // A bad argument ends the run here with 2: table rows of earlier levels are already out, but
    // JSON is not written.
    if (!std::filesystem::is_regular_file(a)) {
      err << fmt::format("boltfall solve: '{}' is neither a level number, a range such as 3-9, nor a level file\n", a);
      return 2;
    }
    add(solveLevelFile(contentDir, a, command.options));
  }
  if (command.json) out << solveJson(results);
  bool all = true;
  // A collect board has no search behind it and passes without being winnable; an error fails even
  // a winnable level.
  for (auto& r : results) all = all && (r.analysis.winnable || r.collect) && r.error.empty();
  return all ? 0 : 1;
}

}  // namespace boltfall
