// `boltfall level-report` drawing the figures `boltfall solve --json` printed, as a designer
// reuses a long solve; and a damaged figures file named with where it goes wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/child_process.h"
#include "cli/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using cli_support::readFile;

class LevelReportCli : public cli_support::ScratchFolder {
 protected:
  LevelReportCli() : ScratchFolder("boltfall-curve") {}

  /// Runs the game with `args`, its standard output to `out`; returns its exit status.
  int run(const std::vector<std::string>& args, const fs::path& out) {
    cli_support::Child child(args, out, dir_ / "err");
    const int status = child.started() ? child.wait() : -1;
    err_ = readFile(dir_ / "err");
    return status;
  }

  std::string err_;
};

TEST_F(LevelReportCli, DrawsTheFiguresASolvePrinted) {
  ASSERT_EQ(run({"solve", "1", "2", "--json", "--jobs", "2", "--playouts", "50"}, dir_ / "figures.json"), 0) << err_;
  ASSERT_EQ(run({"level-report", "--from", (dir_ / "figures.json").string(), "--out", (dir_ / "curve.png").string()},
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
  EXPECT_EQ(run({"level-report", "--from", (dir_ / "figures.json").string(), "--out", (dir_ / "curve.png").string()},
                dir_ / "table"),
            2);
  EXPECT_NE(err_.find("figures.json: levels[0]"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(dir_ / "curve.png"));
}

}  // namespace
