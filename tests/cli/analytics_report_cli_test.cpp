// `boltfall analytics-report` as a designer runs it: on a log a played run wrote, on a damaged
// log, and on a data folder that has none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/child_process.h"
#include "cli/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using cli_support::readFile;

class AnalyticsReportCli : public cli_support::ScratchFolder {
 protected:
  AnalyticsReportCli() : ScratchFolder("boltfall-report") {}

  /// Runs the game with `args`; returns its exit status, keeping what it printed.
  int run(const std::vector<std::string>& args) {
    cli_support::Child child(args, dir_ / "out", dir_ / "err");
    const int status = child.started() ? child.wait() : -1;
    out_ = readFile(dir_ / "out");
    err_ = readFile(dir_ / "err");
    return status;
  }

  std::string out_, err_;
};

TEST_F(AnalyticsReportCli, CountsTheLevelStartOfAPlayedRun) {
  fs::path data = dir_ / "data";
  std::ofstream(dir_ / "play.txt") << "wait 0.5\nquit\n";
  ASSERT_EQ(run({"--headless", "--scene", "2", "--data-dir", data.string(), "--script", (dir_ / "play.txt").string()}), 0)
      << err_;
  ASSERT_EQ(run({"analytics-report", "--data-dir", data.string()}), 0) << err_;
  // One start of level 0 (a fresh store), nothing else: the level row and the total row.
  std::istringstream table(out_);
  std::string line;
  bool levelRow = false, totalRow = false;
  while (std::getline(table, line)) {
    std::istringstream cells(line);
    std::string level;
    int starts = -1, completions = -1, failures = -1;
    if (!(cells >> level >> starts >> completions >> failures)) continue;
    levelRow = levelRow || (level == "0" && starts == 1 && completions == 0 && failures == 0);
    totalRow = totalRow || (level == "total" && starts == 1);
  }
  EXPECT_TRUE(levelRow && totalRow) << out_;
}

TEST_F(AnalyticsReportCli, DamagedLineIsNamedOnStandardErrorAndTheRestCounted) {
  fs::path data = dir_ / "data";
  fs::create_directories(data);
  std::ofstream(data / "analytics.jsonl") << R"({"t":0,"frame":0,"name":"LevelStart5","params":{}})" << "\n"
                                          << R"({"t":0.1,"frame":6,"na)" << "\n"
                                          << R"({"t":0.2,"frame":9,"name":"LevelFail5","params":{}})" << "\n";
  ASSERT_EQ(run({"analytics-report", "--data-dir", data.string()}), 0) << err_;
  EXPECT_NE(err_.find("analytics.jsonl:2:"), std::string::npos) << err_;
  EXPECT_NE(out_.find("total"), std::string::npos) << out_;
}

TEST_F(AnalyticsReportCli, MissingLogIsAClearFailure) {
  ASSERT_EQ(run({"analytics-report", "--data-dir", (dir_ / "nothing-here").string()}), 1);
  EXPECT_EQ(out_, "");
  EXPECT_NE(err_.find("no analytics log"), std::string::npos) << err_;
}

}  // namespace
