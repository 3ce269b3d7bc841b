// check-levels reports every bad level, with its file and entry, and goes on to the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/check_levels.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TempDir;

namespace fs = std::filesystem;

TEST(CheckLevels, ReportsEveryBadLevelAndGoesOnToTheRest) {
  // A content folder of the game's own scenes with two bad levels before a good one.
  TempDir content;
  const fs::path from = testing_support::testContentDir();
  // The copy must come first: an ofstream creates no folders, so the bad levels below need
  // "levels" to exist already.
  for (const char* folder : {"scenes", "prefabs", "stories", "levels"})
    fs::copy(from / folder, content.path() / folder, fs::copy_options::recursive);
  // Two faults in one file, a text width and a text bolt number; both must be reported, so
  // checking cannot stop at a file's first fault.
  std::ofstream(content.path() / "levels" / "wrong_type.json")
      << R"({"holes": [[-1, 0], [1, 0], [0, 2]], "pieces": [{"plank": [1, 2], "width": ""}], "bolts": [1, 2],
            "keys": [{"at": [0, -2], "bolt": "2"}], "solution": ["Bolt1", "Hole3"]})";
  std::ofstream(content.path() / "levels" / "overlap.json")
      << R"({"holes": [[0, 0], [0, 0]], "pieces": [{"plank": [1, 2]}], "bolts": [1], "solution": ["Bolt1"]})";
  // The good level comes last, so its ok line shows that the check went on past both failures.
  // Each temporary stream closes at its semicolon, so the files are complete before checkLevels
  // runs.
  std::ofstream(content.path() / "build.json") << R"({"scenes": ["scenes/splash.json", "scenes/menu.json",
      "levels/wrong_type.json", "levels/overlap.json", "levels/level01.json"]})";

  std::ostringstream out;
  int status = -1;
  ASSERT_NO_THROW(status = boltfall::checkLevels(content.path(), out));
  const std::string report = out.str();
  EXPECT_EQ(status, 1);
  // Searches the whole report, so the order of its lines is not tested.
  auto has = [&](const std::string& part) { return report.find(part) != std::string::npos; };
  EXPECT_TRUE(has("FAIL  levels/wrong_type.json")) << report;
  EXPECT_TRUE(has("wrong_type.json: pieces[0].width: expected a number, got \"\"")) << report;
  EXPECT_TRUE(has("wrong_type.json: keys[0].bolt: must be a bolt number: expected a whole number, got \"2\"")) << report;
  EXPECT_TRUE(has("FAIL  levels/overlap.json")) << report;
  // The path counts from 0 and the message from 1: holes[1] is the second hole, "hole 1" the
  // first.
  EXPECT_TRUE(has("overlap.json: holes[1]: overlaps hole 1")) << report;
  EXPECT_TRUE(has("ok    levels/level01.json")) << report;
  // Five build entries, but splash and menu are not counted as levels, which leaves three.
  EXPECT_TRUE(has("check-levels: 1 of 3 levels won, some failed")) << report;
}
