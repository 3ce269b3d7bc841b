// `boltfall analytics-report` as a designer runs it: on a log a played run wrote, on a damaged
// log, and on a data folder that has none.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class AnalyticsReportCli : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "boltfall-report-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  /// Runs the binary with `args` (already quoted as the shell needs); returns its exit status.
  int run(const std::string& args) {
    std::string command = std::string("'") + BOLTFALL_EXE + "' " + args + " </dev/null >" + quoted(dir_ / "out") +
                          " 2>" + quoted(dir_ / "err");
    int status = std::system(command.c_str());
    out_ = readFile(dir_ / "out");
    err_ = readFile(dir_ / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string out_, err_;
};

TEST_F(AnalyticsReportCli, CountsTheLevelStartOfAPlayedRun) {
  fs::path data = dir_ / "data";
  std::ofstream(dir_ / "play.txt") << "wait 0.5\nquit\n";
  ASSERT_EQ(run("--headless --scene 2 --data-dir " + quoted(data) + " --script " + quoted(dir_ / "play.txt")), 0)
      << err_;
  ASSERT_EQ(run("analytics-report --data-dir " + quoted(data)), 0) << err_;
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
  ASSERT_EQ(run("analytics-report --data-dir " + quoted(data)), 0) << err_;
  EXPECT_NE(err_.find("analytics.jsonl:2:"), std::string::npos) << err_;
  EXPECT_NE(out_.find("total"), std::string::npos) << out_;
}

TEST_F(AnalyticsReportCli, MissingLogIsAClearFailure) {
  ASSERT_EQ(run("analytics-report --data-dir " + quoted(dir_ / "nothing-here")), 1);
  EXPECT_EQ(out_, "");
  EXPECT_NE(err_.find("no analytics log"), std::string::npos) << err_;
}

}  // namespace
