#include "app/solve_output.h"

#include <fmt/format.h>
#include "platform/data/json.h"
#include <ostream>

namespace boltfall {

void printSolveHeader(std::ostream& out) {
  out << fmt::format("{:<6} {:<22} {:>6} {:>5} {:>6} {:>7} {:>7} {:>7} {:>6} {:>6} {:>7} {:>7} {:>7} {:>6}\n", "level", "name",
                     "pieces", "moves", "played", "line s", "left s", "states", "dead", "silent", "1st dead", "random", "hanging",
                     "wall s");
}

void printSolveRow(const LevelFigures& f, std::ostream& out) {
  {
    const solver::Analysis& a = f.analysis;
    const std::string level = f.number > 0 ? std::to_string(f.number) : std::string("file");
    std::string name = f.name.size() > 22 ? f.name.substr(0, 21) + "." : f.name;
    if (f.collect) {
      out << fmt::format("{:<6} {:<22} {:>6} collect board: each tap collects a bolt, nothing to search\n", level, name,
                         f.pieces);
      return;
    }
    if (!f.error.empty() && a.states == 0) {
      out << fmt::format("{:<6} {:<22} error: {}\n", level, name, f.error);
      return;
    }
    out << fmt::format("{:<6} {:<22} {:>6} {:>5} {:>6} {:>7.1f} {:>7.1f} {:>7} {:>6} {:>6} {:>7} {:>6.1f}% {:>7} {:>6.2f}{}\n",
                       level, name, f.pieces, a.winnable ? std::to_string(a.minMoves) : std::string("none"),
                       f.wonAt >= 0 ? std::to_string(f.lineMoves()) : std::string("-"), a.lineSeconds, f.wonAt >= 0 ? f.timeLeft : 0.0, a.states, a.deadEnds, a.deadSilent,
                       a.nearestDeadEnd >= 0 ? std::to_string(a.nearestDeadEnd) : std::string("-"),
                       100 * a.randomWinShare(), a.hanging, f.wallSeconds,
                       f.firstWin ? "  (first win: partial)" : f.complete() ? "" : "  (cut off: partial)");
    if (!f.error.empty()) out << fmt::format("       {}\n", f.error);
  }
  out.flush();
}

void printSolveTable(const std::vector<LevelFigures>& levels, std::ostream& out) {
  printSolveHeader(out);
  for (const LevelFigures& f : levels) printSolveRow(f, out);
}

std::string solveJson(const std::vector<LevelFigures>& levels) {
  using json = pf::Json;
  json list = json::array();
  for (const LevelFigures& f : levels) {
    const solver::Analysis& a = f.analysis;
    json j = {{"level", f.number},
              {"entry", f.entry},
              {"name", f.name},
              {"mode", f.mode},
              {"pieces", f.pieces},
              {"countdown", f.budget},
              {"collect", f.collect},
              {"winnable", a.winnable},
              {"minMoves", a.minMoves},
              {"lineSeconds", a.lineSeconds},
              {"solution", f.taps},
              {"lineReplayed", f.lineReplayed},
              {"playedMoves", f.lineMoves()},
              {"divergences", f.divergences},
              {"clearedAt", f.clearedAt},
              {"wonAt", f.wonAt},
              {"timeLeft", f.wonAt >= 0 ? f.timeLeft : 0.0},
              {"lowerBound", f.lowerBound},
              {"states", a.states},
              {"moves", a.moves},
              {"clearedStates", a.clearedStates},
              {"deadEnds", a.deadEnds},
              {"deadNoMove", a.deadNoMove},
              {"deadSilent", a.deadSilent},
              {"deadShare", a.deadShare()},
              {"nearestDeadEnd", a.nearestDeadEnd},
              {"unexplored", a.unexplored},
              {"complete", f.complete()},
              {"cutOff", f.cutOff},
              {"firstWinOnly", f.firstWin},
              {"restlessStates", a.restless},
              {"hangingStates", a.hanging},
              {"playouts", a.playouts},
              {"randomWinShare", a.randomWinShare()},
              {"wallSeconds", f.wallSeconds}};
    if (!f.error.empty()) j["error"] = f.error;
    list.push_back(std::move(j));
  }
  return json{{"levels", list}}.dump(1) + "\n";
}

}  // namespace boltfall
