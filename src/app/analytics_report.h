#pragma once
// `boltfall analytics-report`: the level funnel of a data folder's analytics log, for a designer:
// how often each level number was started, completed and failed. Every level report names the
// highest unlocked level ("LevelStart10"), so the rows are by that number.
#include <filesystem>
#include <iosfwd>
#include <map>
#include <vector>

namespace boltfall {

/// The three reports of one level number.
struct LevelFunnelRow {
  int starts = 0;
  int completions = 0;
  int failures = 0;
};

struct LevelFunnel {
  /// By level number, ascending.
  std::map<long long, LevelFunnelRow> levels;
  /// Line numbers (from 1) of lines that are not a JSON object with a text "name".
  std::vector<int> damagedLines;
};

/// Reads an analytics log, one JSON object a line. Events other than the level reports are
/// skipped, and so are blank lines; a damaged line is noted and skipped.
LevelFunnel readLevelFunnel(std::istream& in);

/// Prints the funnel as an aligned table: level, starts, completions, failures, completion rate
/// (completions per start, in percent; "-" without starts), then a total line.
void printLevelFunnel(const LevelFunnel& funnel, std::ostream& out);

/// The whole command: reads `dataDir`/analytics.jsonl, prints the table to `out` and each damaged
/// line to `err`. Returns 0, or 1 (with a message on `err`) when the log cannot be read.
int analyticsReport(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace boltfall
