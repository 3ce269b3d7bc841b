// The level funnel of an analytics log: which lines count for which level, and the table a
// designer reads.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/analytics_report.h"

namespace {

using boltfall::LevelFunnel;

// Reads small analytics logs with readLevelFunnel and compares the counts for each level and the
// numbers of the damaged lines, then prints a funnel with printLevelFunnel and checks the table's
// layout and rates. The logs are a table of FunnelCase values run through one parameterized test,
// which copies the funnel into Expected rows to compare them in order. The printing test fills its
// funnel by hand, so it does not depend on the reading.
struct Expected {
  long long level;
  int starts, completions, failures;
};

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores. Damaged lines are numbered from 1.
struct FunnelCase {
  const char* label;
  const char* log;
  std::vector<Expected> rows;
  std::vector<int> damaged;
};

class Funnel : public testing::TestWithParam<FunnelCase> {};

TEST_P(Funnel, CountsLevelReportsByNumber) {
  std::istringstream in(GetParam().log);
  LevelFunnel funnel = boltfall::readLevelFunnel(in);
  std::vector<Expected> rows;
  // Rows keep the funnel's own order, so the order is tested too: level 2 comes before 10, which
  // sorting as text would reverse.
  for (const auto& [level, row] : funnel.levels) rows.push_back({level, row.starts, row.completions, row.failures});
  // Stops on a mismatch, because the loop indexes both lists by the same count.
  ASSERT_EQ(rows.size(), GetParam().rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].level, GetParam().rows[i].level);
    EXPECT_EQ(rows[i].starts, GetParam().rows[i].starts) << "level " << rows[i].level;
    EXPECT_EQ(rows[i].completions, GetParam().rows[i].completions) << "level " << rows[i].level;
    EXPECT_EQ(rows[i].failures, GetParam().rows[i].failures) << "level " << rows[i].level;
  }
  EXPECT_EQ(funnel.damagedLines, GetParam().damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, Funnel,
    testing::Values(
        FunnelCase{"Empty", "", {}, {}},
        FunnelCase{"StartsCompletionsFailuresByLevelInNumberOrder",
                   R"({"t":0.1,"frame":6,"name":"LevelStart10","params":{}}
{"t":0.2,"frame":9,"name":"LevelStart2","params":{}}
{"t":0.3,"frame":12,"name":"LevelFail2","params":{}}
{"t":0.4,"frame":15,"name":"LevelStart2","params":{}}
{"t":0.5,"frame":18,"name":"LevelComplete2","params":{}}
{"t":0.6,"frame":21,"name":"LevelComplete10","params":{}}
)",
                   {{2, 2, 1, 1}, {10, 1, 1, 0}},
                   {}},
        FunnelCase{"OtherEventsAndNearMissNamesAreNotLevelReports",
                   R"({"name":"Ad_Interstitial","params":{"myParameter":"AdRequestSend"}}
{"name":"LevelStart","params":{}}
{"name":"LevelStart3x","params":{}}
{"name":"LevelStarted3","params":{}}
{"name":"LevelStart0","params":{}}
)",
                   {{0, 1, 0, 0}},
                   {}},
        // A run killed in the middle of a write leaves half a line; a hand edit leaves anything.
        FunnelCase{"DamagedLinesAreNotedByNumberAndSkipped",
                   R"({"name":"LevelStart1","params":{}}
{"name":"LevelComp
not json at all

[1,2,3]
{"name":7}
{"name":"LevelFail1","params":{}}
)",
                   {{1, 1, 0, 1}},
                   {2, 3, 5, 6}},
        FunnelCase{"LastLineWithoutNewline", R"({"name":"LevelStart4"})", {{4, 1, 0, 0}}, {}}),
    [](const testing::TestParamInfo<FunnelCase>& info) { return info.param.label; });

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(FunnelTable, IsAlignedWithRatesAndATotal) {
  LevelFunnel funnel;
  // The order is starts, completions, failures, so level 1 has a rate of 2 / 3, shown as 66.7%.
  funnel.levels[1] = {3, 2, 1};
  funnel.levels[12] = {2, 0, 2};
  funnel.levels[20] = {0, 0, 1};  // a failure logged before any start was (an older log)
  std::ostringstream out;
  boltfall::printLevelFunnel(funnel, out);
  auto table = lines(out.str());
  // One heading, three levels and the total.
  ASSERT_EQ(table.size(), 5u);
  for (const std::string& l : table) EXPECT_EQ(l.size(), table[0].size()) << "misaligned: '" << l << "'";
  EXPECT_NE(table[0].find("completion rate"), std::string::npos);
  EXPECT_NE(table[1].find("66.7%"), std::string::npos) << table[1];
  EXPECT_NE(table[2].find("0.0%"), std::string::npos) << table[2];
  // Level 20 has no starts to divide by, so its rate, the last column, is a dash.
  EXPECT_EQ(table[3].back(), '-') << table[3];
  EXPECT_EQ(table[4].rfind("total", 0), 0u) << table[4];
  EXPECT_NE(table[4].find("40.0%"), std::string::npos) << table[4];  // 2 completions of 5 starts
}

}  // namespace
