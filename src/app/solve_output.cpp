/*
 * Writes solved levels as a text table or as a JSON document, and reads that document back into
 * the same figures. The table can be printed whole or row by row, with the header and row formats
 * sharing their column widths. The JSON writer and reader share their key names, so a figure
 * renamed on one side only comes back as its default. Figures that follow from others are written
 * for whoever reads the document, but are worked out again after loading.
 */
#include "app/solve_output.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

#include "platform/data/json.h"

namespace boltfall {

// The widths here must match those in printSolveRow. The "random" column is 7 wide because the row
// prints a 6-wide number and a percent sign.
void printSolveHeader(std::ostream& out) {
  out << fmt::format("{:<6} {:<22} {:>6} {:>5} {:>6} {:>7} {:>7} {:>7} {:>6} {:>6} {:>7} {:>7} {:>7} {:>6}\n", "level", "name",
                     "pieces", "moves", "played", "line s", "left s", "states", "dead", "silent", "1st dead", "random", "hanging",
                     "wall s");
}

void printSolveRow(const LevelFigures& f, std::ostream& out) {
  {
    const solver::Analysis& a = f.analysis;
    const std::string level = f.number > 0 ? std::to_string(f.number) : std::string("file");
    // A name of 22 characters fits the column as it is; one of 23 is cut to 21 and a full stop,
    // which fills the same 22.
    std::string name = f.name.size() > 22 ? f.name.substr(0, 21) + "." : f.name;
    if (f.collect) {
      out << fmt::format("{:<6} {:<22} {:>6} collect board: each tap collects a bolt, nothing to search\n", level, name,
                         f.pieces);
      return;
    }
    // An error with no positions behind it leaves nothing to tabulate, so it takes the place of
    // the figures. When the search did reach positions, the row is printed and the error follows
    // on a line below it.
    if (!f.error.empty() && a.states == 0) {
      out << fmt::format("{:<6} {:<22} error: {}\n", level, name, f.error);
      return;
    }
    // The fewest moves come from the search, while "played" and "left s" come from the replay and
    // count only when it reached the win: without one they show "-" and 0.0. The note at the end
    // tells a search stopped at its first win from one that was cut off, as complete() is false
    // for both.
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
    // "playedMoves", "complete" and "deadShare" are derived and figuresOf does not read them: the
    // first is half the number of taps in "solution", the second follows from "unexplored",
    // "cutOff" and "firstWinOnly".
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
              {"restlessAtStart", f.startRestless},
              {"hangingStates", a.hanging},
              {"poseSplitStates", a.poseSplit},
              {"playouts", a.playouts},
              {"randomWinShare", a.randomWinShare()},
              {"wallSeconds", f.wallSeconds}};
    // The key is there only for a level with an error; its absence reads back as an empty text,
    // which means none.
    if (!f.error.empty()) j["error"] = f.error;
    list.push_back(std::move(j));
  }
  return json{{"levels", list}}.dump(1) + "\n";
}

namespace {

/// One level of the document; throws pf::Json's errors for a value of the wrong type.
LevelFigures figuresOf(const pf::Json& j) {
  // A missing key takes the default given here, so a document with fewer figures still loads.
  // Where 0 would be a real result (the fewest moves, the nearest dead end, the times of clearing
  // and winning) the default is -1.
  LevelFigures f;
  solver::Analysis& a = f.analysis;
  f.number = j.value("level", 0);
  f.entry = j.value("entry", std::string());
  f.name = j.value("name", std::string());
  f.mode = j.value("mode", std::string());
  f.pieces = j.value("pieces", 0);
  f.budget = j.value("countdown", 0.0);
  f.collect = j.value("collect", false);
  a.winnable = j.value("winnable", false);
  a.minMoves = j.value("minMoves", -1);
  a.lineSeconds = j.value("lineSeconds", 0.0);
  f.taps = j.value("solution", std::vector<std::string>());
  f.lineReplayed = j.value("lineReplayed", false);
  f.divergences = j.value("divergences", 0);
  f.clearedAt = j.value("clearedAt", -1.0);
  f.wonAt = j.value("wonAt", -1.0);
  f.timeLeft = j.value("timeLeft", 0.0);
  f.lowerBound = j.value("lowerBound", 0);
  a.states = j.value("states", 0);
  a.moves = j.value("moves", 0);
  a.clearedStates = j.value("clearedStates", 0);
  a.deadEnds = j.value("deadEnds", 0);
  a.deadNoMove = j.value("deadNoMove", 0);
  a.deadSilent = j.value("deadSilent", 0);
  a.nearestDeadEnd = j.value("nearestDeadEnd", -1);
  a.unexplored = j.value("unexplored", 0);
  f.cutOff = j.value("cutOff", 0);
  f.firstWin = j.value("firstWinOnly", false);
  a.restless = j.value("restlessStates", 0);
  f.startRestless = j.value("restlessAtStart", false);
  a.hanging = j.value("hangingStates", 0);
  a.poseSplit = j.value("poseSplitStates", 0);
  a.playouts = j.value("playouts", 0);
  // The document holds the share of wins, not their number, so the number is rebuilt: 0.437 of
  // 1000 playouts gives 437. It is rounded because the product may land just under the whole
  // number, and cutting it off would lose a win.
  a.playoutWins = static_cast<int>(std::lround(j.value("randomWinShare", 0.0) * a.playouts));
  f.wallSeconds = j.value("wallSeconds", 0.0);
  f.error = j.value("error", std::string());
  return f;
}

}  // namespace

// Levels are appended to what the caller's list already holds. On a failure part way, those read
// before the bad one stay in it, so the list counts only when this returns true.
bool readSolveJson(const std::string& text, std::vector<LevelFigures>& levels, std::string& error) {
  // With exceptions turned off, text that does not parse gives a discarded value, tested next,
  // instead of a throw.
  const pf::Json doc = pf::Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not JSON";
    return false;
  }
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    error = "no \"levels\" list";
    return false;
  }
  for (std::size_t i = 0; i < doc["levels"].size(); ++i) {
    const pf::Json& j = doc["levels"][i];
    // Both the check here and a value of the wrong type inside figuresOf end up in the catch,
    // which adds the position counted from 0: a bare number as third entry gives "levels[2]: not
    // an object".
    try {
      if (!j.is_object()) throw std::runtime_error("not an object");
      levels.push_back(figuresOf(j));
    } catch (const std::exception& e) {
      error = fmt::format("levels[{}]: {}", i, e.what());
      return false;
    }
  }
  return true;
}

}  // namespace boltfall
