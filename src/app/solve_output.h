#pragma once
// What `boltfall solve` prints: a table a person reads, or JSON a tool reads.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/solve_level.h"

namespace boltfall {

void printSolveHeader(std::ostream& out);
void printSolveRow(const LevelFigures& level, std::ostream& out);
void printSolveTable(const std::vector<LevelFigures>& levels, std::ostream& out);

/// {"levels": [{"level": 4, "entry": ..., "minMoves": 5, "deadEnds": ..., ...}, ...]}
std::string solveJson(const std::vector<LevelFigures>& levels);

/// Reads what solveJson wrote back into figures (as far as the JSON holds them: the graph's
/// own positions and moves are not in it). False, with `error` saying where, when `text` is
/// not such a document.
bool readSolveJson(const std::string& text, std::vector<LevelFigures>& levels, std::string& error);

}  // namespace boltfall
