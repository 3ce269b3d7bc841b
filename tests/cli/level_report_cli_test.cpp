// `boltfall level-report` drawing the figures `boltfall solve --json` printed, as a designer
// reuses a long solve; and a damaged figures file named with where it goes wrong.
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

class LevelReportCli : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "boltfall-curve-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  int run(const std::string& args, const fs::path& out) {
    std::string command =
        std::string("'") + BOLTFALL_EXE + "' " + args + " </dev/null >" + quoted(out) + " 2>" + quoted(dir_ / "err");
    int status = std::system(command.c_str());
    err_ = readFile(dir_ / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string err_;
};

TEST_F(LevelReportCli, DrawsTheFiguresASolvePrinted) {
  ASSERT_EQ(run("solve 1 2 --json --jobs 2 --playouts 50", dir_ / "figures.json"), 0) << err_;
  ASSERT_EQ(run("level-report --from " + quoted(dir_ / "figures.json") + " --out " + quoted(dir_ / "curve.png"),
                dir_ / "table"),
            0)
      << err_;
  const std::string table = readFile(dir_ / "table");
  EXPECT_NE(table.find("First Steps"), std::string::npos) << table;
  EXPECT_NE(table.find("2 levels drawn"), std::string::npos) << table;
  const std::string png = readFile(dir_ / "curve.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(LevelReportCli, ADamagedFiguresFileIsNamedAndNothingIsDrawn) {
  std::ofstream(dir_ / "figures.json") << R"({"levels": [{"level": 1, "minMoves": "few"}]})";
  EXPECT_EQ(run("level-report --from " + quoted(dir_ / "figures.json") + " --out " + quoted(dir_ / "curve.png"),
                dir_ / "table"),
            2);
  EXPECT_NE(err_.find("figures.json: levels[0]"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(dir_ / "curve.png"));
}

}  // namespace
