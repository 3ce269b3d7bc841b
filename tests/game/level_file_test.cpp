// Level files: what a level author writes, and the mistakes the checks must name with the file
// and the entry.
#include <gtest/gtest.h>

#include "puzzle/level/level_file.h"

namespace {

// Hands level texts to parseLevel and checks the problems it collects, each with a place that
// begins with the file name and a message. LevelMistakes holds an author's ordinary errors;
// LevelBadValues holds values of the wrong type, range or size, and also checks that nothing is
// thrown and whether refusesLevel turns the level down. Both tests search the whole list, since
// one mistake may raise several problems. Many cases are edits of the text from good, so its exact
// wording matters to them.
std::vector<level::Problem> problemsOf(const std::string& text) {
  std::vector<level::Problem> problems;
  level::parseLevel(text, "lvl.json", problems);
  return problems;
}

/// A good level: one plank on two bolts, one free hole.
std::string good(const std::string& extra = "") {
  // The extra text lands just before the closing brace, so it must begin with a comma. Cases below
  // also edit by position: the three characters from index 9 are the name "T", the first "[1, 2]"
  // is the plank, whose end 6 characters on is still inside the piece, and the first "[0, 2]" is
  // the third hole. Check them after changing this text.
  return R"({"name": "T", "holes": [[-1, 0], [1, 0], [0, 2]],
    "pieces": [{"plank": [1, 2]}], "bolts": [1, 2], "solution": ["Bolt1", "Hole3", "Bolt2", "Hole1"])" + extra + "}";
}

// The expected strings are fragments, and one single problem must contain both; the first member
// only labels a failure.
struct Mistake {
  const char* what;
  std::string text;
  const char* where;    // expected in Problem::where
  const char* message;  // expected in Problem::what
};

class LevelMistakes : public ::testing::TestWithParam<Mistake> {};

}  // namespace

TEST(LevelFile, AGoodLevelHasNoProblemsAndAPlankHasHolesOverItsEnds) {
  std::vector<level::Problem> problems;
  auto lvl = level::parseLevel(good(), "lvl.json", problems);
  // Must stop the test when there is no level, as the lines below dereference it.
  ASSERT_TRUE(lvl);
  // The streamed part runs only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front().where << ": " << problems.front().what;
  ASSERT_EQ(lvl->pieces.size(), 1u);
  // Hole numbers count from 1, while the index of a piece counts from 0.
  EXPECT_EQ(lvl->pieces[0].over, (std::vector<int>{1, 2}));
  // The plank runs along y = 0 between holes at x = -1 and x = 1. The four points are an end hole,
  // the middle, 0.3 beyond an end and the free hole above.
  EXPECT_FALSE(level::onWood(*lvl, lvl->pieces[0], {-1, 0})) << "a hole of the piece is not wood";
  EXPECT_TRUE(level::onWood(*lvl, lvl->pieces[0], {0, 0}));
  EXPECT_TRUE(level::onWood(*lvl, lvl->pieces[0], {-1.3f, 0})) << "wood runs on past the end hole";
  EXPECT_FALSE(level::onWood(*lvl, lvl->pieces[0], {0, 2}));
}

TEST_P(LevelMistakes, AreNamedWithFileAndEntry) {
  const Mistake& m = GetParam();
  auto problems = problemsOf(m.text);
  // Stops here on an empty list, because the failure message at the end reads the first problem.
  ASSERT_FALSE(problems.empty()) << m.what;
  bool found = false;
  for (auto& p : problems)
    if (p.where.find("lvl.json") == 0 && p.where.find(m.where) != std::string::npos &&
        p.what.find(m.message) != std::string::npos)
      found = true;
  EXPECT_TRUE(found) << m.what << ": first problem was " << problems[0].where << ": " << problems[0].what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelMistakes,
    ::testing::Values(
        Mistake{"bolt outside any hole",
                R"({"holes": [[-1, 0], [1, 0]], "pieces": [{"plank": [1, 2]}], "bolts": [1, 7], "solution": []})",
                "bolts[1]", "there is no hole 7"},
        Mistake{"unknown hole in a plank",
                R"({"holes": [[-1, 0], [1, 0]], "pieces": [{"plank": [1, 3]}], "bolts": [1], "solution": []})",
                "pieces[0].plank[1]", "there is no hole 3"},
        Mistake{"a piece with no bolt at the start",
                R"({"holes": [[-1, 0], [1, 0], [0, 2]], "pieces": [{"plank": [1, 2]}], "bolts": [3], "solution": []})",
                "pieces[0]", "no bolt goes through it"},
        Mistake{"overlapping holes",
                R"({"holes": [[0, 0], [0.3, 0]], "pieces": [{"plank": [1, 2]}], "bolts": [1], "solution": []})",
                "holes[1]", "overlaps hole 1"},
        Mistake{"two bolts in one hole",
                R"({"holes": [[-1, 0], [1, 0]], "pieces": [{"plank": [1, 2]}], "bolts": [1, 1], "solution": []})",
                "bolts[1]", "already has a bolt"},
        Mistake{"a bolt on solid wood",
                R"({"holes": [[-1, 0], [1, 0], [0, 0]], "pieces": [{"plank": [1, 2]}], "bolts": [1, 3], "solution": []})",
                "bolts[1]", "under the solid wood of piece 1"},
        Mistake{"a key under a piece", good(R"(, "keys": [{"at": [0, 0], "bolt": 2}])"), "keys[0]", "lies under piece 1"},
        Mistake{"a key for no bolt", good(R"(, "keys": [{"at": [0, -2], "bolt": 5}])"), "keys[0].bolt", "no bolt 5"},
        Mistake{"a move that names nothing",
                R"({"holes": [[-1, 0], [1, 0]], "pieces": [{"plank": [1, 2]}], "bolts": [1], "solution": ["Bolt1", "Hole9"]})",
                "solution[1]", "'Hole9'"},
        Mistake{"no stored solution", R"({"holes": [[-1, 0], [1, 0]], "pieces": [{"plank": [1, 2]}], "bolts": [1]})",
                "solution", "stores its solution"},
        Mistake{"unknown story mode", good(R"(, "mode": "Dragon")"), "mode", "must be one of"},
        Mistake{"a story level without its story scene", good(R"(, "mode": "Tiger")"), "mode",
                "a Tiger level names its story scene"},
        Mistake{"a story scene on an ordinary level", good(R"(, "story": "stories/tiger.json")"), "story",
                "only a story level"},
        Mistake{"a story scene that is no file name", good(R"(, "mode": "Pig", "story": 3)"), "story",
                "must name a story scene file"},
        Mistake{"a typo in a key", good(R"(, "bolt": [1])"), "bolt", "unknown key"},
        Mistake{"broken JSON", "{\"holes\": [\n  [0, 0],,\n]}", "line 2", "not valid JSON"}));

namespace {

/// A damaged or absurd value: read into a problem naming the file and the entry, never thrown.
struct BadValue {
  const char* what;
  std::string text;
  const char* where;
  const char* message;
  bool refuses;  // the level is not built at all
};

// Kept apart from LevelMistakes because each case here also states whether the level is refused.
class LevelBadValues : public ::testing::TestWithParam<BadValue> {};

// Builds a row of n points along y = 0: holes(2, 1) gives [[0.000000, 0], [1.000000, 0]]. Six
// decimals are enough for the 0.01 spacing of the outline case, which uses the row as points.
std::string holes(int n, float spacing) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += (i ? ", [" : "[") + std::to_string(i * spacing) + ", 0]";
  return out + "]";
}

}  // namespace

TEST_P(LevelBadValues, AreProblemsOfTheFileAndEntryNeverExceptions) {
  const BadValue& b = GetParam();
  std::vector<level::Problem> problems;
  std::optional<level::Level> lvl;
  // The file name has a folder in it, and the loop below expects it whole, followed by a colon and
  // a space, at the start of the place.
  ASSERT_NO_THROW(lvl = level::parseLevel(b.text, "levels/level04.json", problems)) << b.what;
  bool found = false;
  for (auto& p : problems)
    if (p.where.find("levels/level04.json: ") == 0 && p.where.find(b.where) != std::string::npos &&
        p.what.find(b.message) != std::string::npos)
      found = true;
  ASSERT_FALSE(problems.empty()) << b.what;
  EXPECT_TRUE(found) << b.what << ": first problem was " << problems[0].where << ": " << problems[0].what;
  // A reported problem does not by itself refuse the level: a wrong width is named, yet the level
  // is still built.
  EXPECT_EQ(level::refusesLevel(problems), b.refuses) << b.what;
}

// The numbers sit just past what a type holds: 1e400 is too big for a double, 1e39 for a float,
// 3000000000 for a 32-bit int. 4294967297 is 2^32 + 1, which cut to 32 bits would become 1, a
// valid layer, so the range has to be checked on the full value. Columns count from 1: 1e400
// begins at index 20, column 21. The 101 holes are one over the ceiling, and 300 brackets exceed
// the depth of 256. The outline goes in before the plank, which makes it pieces[0].
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelBadValues,
    ::testing::Values(
        BadValue{"a number beyond a double", R"({"holes": [[0, 0], [1e400, 0]], "pieces": [], "bolts": [], "solution": []})",
                 "line 1, column 21", "the number 1e400 is beyond the range", true},
        BadValue{"a width that is a text", good().insert(good().find("[1, 2]") + 6, R"(, "width": "")"),
                 "pieces[0].width", R"(expected a number, got "")", false},
        BadValue{"a name that is a list", good().replace(9, 3, "[]"), "name",
                 "expected a text, got []", false},
        BadValue{"a key's bolt as a text", good(R"(, "keys": [{"at": [0, -2], "bolt": "2"}])"), "keys[0].bolt",
                 R"(expected a whole number, got "2")", false},
        BadValue{"a key's bolt beyond an int", good(R"(, "keys": [{"at": [0, -2], "bolt": 1e10}])"), "keys[0].bolt",
                 "there is no bolt 10000000000", false},
        BadValue{"a bolt's hole beyond an int",
                 R"({"holes": [[-1, 0], [1, 0]], "pieces": [{"plank": [1, 2]}], "bolts": [1, 3000000000], "solution": []})",
                 "bolts[1]", "there is no hole 3000000000", false},
        BadValue{"a position beyond a float", good().replace(good().find("[0, 2]"), 6, "[0, 1e39]"), "holes[2]",
                 "expected a number from -50 to 50, got 1e+39", false},
        BadValue{"a layer beyond an int", good().insert(good().find("[1, 2]") + 6, R"(, "layer": 4294967297)"),
                 "pieces[0].layer", "must be a layer 0 to 7", false},
        BadValue{"overlapping holes refuse the level",
                 R"({"holes": [[0, 0], [0, 0], [0, 0]], "pieces": [{"plank": [1, 2]}], "bolts": [1], "solution": []})",
                 "holes[1]", "overlaps hole 1", true},
        BadValue{"holes beyond the ceiling",
                 R"({"holes": )" + holes(101, 1) + R"(, "pieces": [{"plank": [1, 2]}], "bolts": [1], "solution": []})",
                 "holes", "101 holes: a level holds at most 100", true},
        BadValue{"an outline of too many points",
                 good().insert(good().find("{\"plank\""),
                               R"({"points": )" + holes(65, 0.01f) + R"(, "over": [3]}, )"),
                 "pieces[0].points", "65 outline points", true},
        BadValue{"lists nested without end", "{\"holes\": " + std::string(300, '[') + std::string(300, ']') + "}",
                 "line 1, column", "nested more than 256 deep", true},
        BadValue{"not an object", "[1, 2]", "top", "one JSON object, got [1,2]", true}));
