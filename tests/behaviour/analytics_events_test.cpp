// The level analytics as a run shows them: the start, completion and failure reports in the trace
// and the analytics log, and the analytics layer's start-up check.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "hud/UIManager.h"
#include "platform/analytics/analytics.h"
#include "puzzle/GameManager.h"
#include "services/FirebaseManager.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// The level reports among the events (the ad layer reports its own "Ad_..." events beside them).
bool isLevelReport(const std::string& name) { return !name.starts_with("Ad_") && name != "MemoryInfo"; }

// Keeps the order of the trace and any repeats, so a comparison with an expected list checks order
// and number together.
std::vector<std::string> eventNames(const TestGame& game) {
  std::vector<std::string> out;
  for (const auto& line : game.traceOf("analytics"))
    if (isLevelReport(line["name"])) out.push_back(line["name"]);
  return out;
}

// Reads the same reports back from the log on disk, where each line is a JSON object of its own.
// If the file cannot be opened the loop ends at once and the list is empty, which then fails the
// comparison with the expected names.
std::vector<std::string> fileEventNames(const TestGame& game) {
  std::vector<std::string> out;
  std::ifstream in(game.dataDir() / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    // A line that is not valid JSON makes parse throw, so a half-written or blank line fails the
    // test rather than being skipped.
    const std::string name = nlohmann::json::parse(line)["name"];
    if (isLevelReport(name)) out.push_back(name);
  }
  return out;
}

// Matches whole texts, not parts of them: "LevelFail3" is not found in a longer message that
// contains it.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// `label` becomes the test name, `prefs` is the store the game starts with, and `event` is the one
// report expected from it.
struct StartCase {
  const char* label;
  const char* prefs;
  const char* event;
};

class LevelStartReport : public testing::TestWithParam<StartCase> {};

TEST_P(LevelStartReport, NamesTheHighestUnlockedLevel) {
  TestGame game(TestGameOptions{.prefsJson = GetParam().prefs});
  ASSERT_TRUE(game.started());
  game.frames(1);
  // The whole list is compared, so a second start report or an unexpected extra one fails just as
  // a missing one does.
  std::vector<std::string> expected{GetParam().event};
  EXPECT_EQ(eventNames(game), expected);
  EXPECT_EQ(fileEventNames(game), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Store, LevelStartReport,
    testing::Values(StartCase{"FreshStoreReportsZero", "", "LevelStart0"},
                    StartCase{"TenUnlockedReportsTen", R"({"levelnumber": 10})", "LevelStart10"},
                    // The level being played does not matter, only the highest unlocked one.
                    StartCase{"ReplayingAnEarlierLevel", R"({"levelnumber": 10, "Level": 3})", "LevelStart10"}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.label; });

TEST(LevelEndReports, WinThenFailOnRetryReportTheSameNumber) {
  TestGame game(TestGameOptions{.prefsJson = R"({"levelnumber": 3})"});
  ASSERT_TRUE(game.started());
  game.frames(1);
  // Both singletons are used through their pointers below, so the test stops here if either is
  // missing.
  ASSERT_TRUE(GameManager::instance && UIManager::INSTANCE);
  GameManager::instance->winning();
  game.seconds(0.5);  // the win panel opens 0.05 s later
  UIManager::INSTANCE->retryButton();
  game.frames(3);
  // The retry starts the level afresh, as the second "LevelStart3" shows. The instance is
  // therefore fetched and checked again instead of being kept in a variable across the retry.
  ASSERT_TRUE(UIManager::INSTANCE);
  UIManager::INSTANCE->CallFail();
  game.frames(1);

  // The number stays 3 throughout: the win does not raise what the retry and the failure after it
  // report.
  std::vector<std::string> expected{"LevelStart3", "LevelComplete3", "LevelStart3", "LevelFail3"};
  EXPECT_EQ(eventNames(game), expected);
  EXPECT_EQ(fileEventNames(game), expected);
  // Completion and failure are also written to the info log, under the same text as the event
  // name.
  auto info = game.logTexts("info");
  EXPECT_TRUE(contains(info, "LevelComplete3"));
  EXPECT_TRUE(contains(info, "LevelFail3"));
}

TEST(FirebaseManagerCheck, SuccessStoresTheDefaultApplication) {
  TestGame game;
  game.frames(2);
  ASSERT_TRUE(FirebaseManager::ins);
  // Compares addresses: the manager must hold the engine's own default application, not merely
  // some non-null one.
  EXPECT_EQ(FirebaseManager::ins->app.load(), &game.engine().analytics().defaultApp());
  // Searches the errors for the word instead of requiring an empty log, so an unrelated error does
  // not fail this test.
  for (const std::string& e : game.logTexts("error")) EXPECT_EQ(e.find("Firebase"), std::string::npos) << e;
}

class FirebaseManagerCheckFails : public testing::TestWithParam<pf::DependencyStatus> {};

TEST_P(FirebaseManagerCheckFails, LogsTheStatusByNameOnTheNextFrameAndStoresNoApplication) {
  TestGame game;
  // Has to be set before any frame runs, because the first frame starts the check and would use
  // the old result.
  game.engine().analytics().setCheckResult(GetParam());
  game.frames(3);
  // The text is put together from the same name function the test names use, so each status has
  // its own expected message.
  std::string expected =
      std::string("Could not resolve all Firebase dependencies: ") + std::string(pf::dependencyStatusName(GetParam()));
  // Gives the index of the line, or a negative number if there is none. The assertion after it
  // must stay ahead of the indexing into the trace.
  int at = game.find([&](const nlohmann::json& l) { return l["kind"] == "log" && l["text"] == expected; });
  ASSERT_GE(at, 0);
  EXPECT_EQ(game.trace()[at]["level"], "error");
  // The check starts with the first frame; a headless run always shows its outcome on the next.
  EXPECT_EQ(game.trace()[at]["frame"], 1);
  ASSERT_TRUE(FirebaseManager::ins);
  EXPECT_EQ(FirebaseManager::ins->app.load(), nullptr);
  // Reports are still sent.
  EXPECT_EQ(eventNames(game), std::vector<std::string>{"LevelStart0"});
}

INSTANTIATE_TEST_SUITE_P(Statuses, FirebaseManagerCheckFails,
                         testing::Values(pf::DependencyStatus::UnavailableMissing,
                                         pf::DependencyStatus::UnavailableUpdateRequired),
                         [](const testing::TestParamInfo<pf::DependencyStatus>& info) {
                           // The status name doubles as the test name, so it has to be one that
                           // gtest accepts.
                           return std::string(pf::dependencyStatusName(info.param));
                         });

}  // namespace
