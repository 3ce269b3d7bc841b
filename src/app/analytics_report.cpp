/*
 * Counts level starts, completions and failures in an analytics log and prints them as a table.
 * analyticsReport opens the log and hands the stream to readLevelFunnel, which parses it line by
 * line, lets levelReport split each event name into a kind and a number, and adds to that level's
 * row. The table is printed only after the whole log has been read without a stream error, so a
 * broken read never yields partial figures.
 */
#include "app/analytics_report.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <istream>
#include "platform/data/json.h"
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace boltfall {

namespace {

enum class Report { Start, Complete, Fail };

struct LevelReport {
  Report report;
  long long level;
};

/// "LevelStart12" → start of 12; "LevelFail-1" → fail of -1; anything else → nothing.
std::optional<LevelReport> levelReport(std::string_view name) {
  // No prefix is the beginning of another, so at most one can match and their order does not
  // matter.
  static constexpr std::pair<std::string_view, Report> kPrefixes[] = {
      {"LevelStart", Report::Start}, {"LevelComplete", Report::Complete}, {"LevelFail", Report::Fail}};
  for (auto [prefix, report] : kPrefixes) {
    if (!name.starts_with(prefix)) continue;
    std::string_view digits = name.substr(prefix.size());
    long long level = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The number must fill the rest of the name: "LevelStart" has no digits, "LevelStart12b" stops
    // at the b, and a number too large for long long sets ec. All three count as other events, not
    // as damaged lines.
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return LevelReport{report, level};
  }
  return std::nullopt;
}

std::string rate(int completions, int starts) {
  if (starts == 0) return "-";
  // The 100.0 makes the division a floating-point one: 2 completions of 3 starts give "66.7%".
  // More completions than starts give a figure above 100%.
  return fmt::format("{:.1f}%", 100.0 * completions / starts);
}

}  // namespace

LevelFunnel readLevelFunnel(std::istream& in) {
  LevelFunnel funnel;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before any line is skipped, so the numbers noted match those of a text editor.
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions turned off, a syntax error gives a discarded value, which is_object()
    // rejects below.
    pf::Json event = pf::Json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("name") || !event["name"].is_string()) {
      funnel.damagedLines.push_back(number);
      continue;
    }
    auto report = levelReport(event["name"].get_ref<const std::string&>());
    if (!report) continue;
    // The first report of a level creates its row with zero counts, so a level that was only
    // failed still gets a row.
    LevelFunnelRow& row = funnel.levels[report->level];
    switch (report->report) {
      case Report::Start: ++row.starts; break;
      case Report::Complete: ++row.completions; break;
      case Report::Fail: ++row.failures; break;
    }
  }
  return funnel;
}

void printLevelFunnel(const LevelFunnel& funnel, std::ostream& out) {
  // Columns as wide as their headings; the level column as wide as "total" or its widest number.
  std::size_t levelWidth = 5;
  for (const auto& [level, row] : funnel.levels) levelWidth = std::max(levelWidth, std::to_string(level).size());
  auto line = [&](std::string_view level, int starts, int completions, int failures) {
    out << fmt::format("{:>{}}  {:>6}  {:>11}  {:>8}  {:>15}\n", level, levelWidth, starts, completions, failures,
                       rate(completions, starts));
  };
  out << fmt::format("{:>{}}  {:>6}  {:>11}  {:>8}  {:>15}\n", "level", levelWidth, "starts", "completions",
                     "failures", "completion rate");
  // The total rate comes from the summed counts and is no average of the rows: 1 of 1 and 1 of 3
  // make 2 of 4, or 50.0%.
  LevelFunnelRow total;
  for (const auto& [level, row] : funnel.levels) {
    line(std::to_string(level), row.starts, row.completions, row.failures);
    total.starts += row.starts;
    total.completions += row.completions;
    total.failures += row.failures;
  }
  line("total", total.starts, total.completions, total.failures);
}

int analyticsReport(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  std::filesystem::path path = dataDir / "analytics.jsonl";
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // The error_code form keeps a failed lookup from throwing, so the command still ends with a
    // message and 1.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      err << fmt::format("boltfall: there is no analytics log at {}: no level has been played with this data folder\n",
                         path.string());
    } else {
      err << fmt::format("boltfall: cannot read the analytics log {}\n", path.string());
    }
    return 1;
  }
  LevelFunnel funnel = readLevelFunnel(file);
  // The reading loop ends the same way at the end of the file and on a read error; bad() tells
  // them apart.
  if (file.bad()) {
    err << fmt::format("boltfall: reading the analytics log {} failed part way\n", path.string());
    return 1;
  }
  // Damaged lines are reported but do not fail the command, which still prints the table and
  // returns 0.
  for (int number : funnel.damagedLines)
    err << fmt::format("{}:{}: damaged line skipped (not a JSON object with a \"name\")\n", path.string(), number);
  if (!funnel.damagedLines.empty())
    err << fmt::format("{}: {} damaged line(s) skipped\n", path.string(), funnel.damagedLines.size());
  out << fmt::format("Level funnel of {}\n", path.string());
  printLevelFunnel(funnel, out);
  return 0;
}

}  // namespace boltfall
