// The analytics layer on its own: events from any thread reach the log file whole and the trace
// in a reproducible order; the dependency check completes on a worker thread.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/analytics.h"
#include "support/test_engine.h"
#include "support/trace_capture.h"

namespace {

using nlohmann::json;
using testing_support::TempDir;

// Opens the analytics on a fresh folder and reads back what they wrote there. `analytics_` is
// declared after `dir_`, so it is destroyed first, while its folder still exists.
class AnalyticsTest : public testing_support::TraceCaptureTest {
 protected:
  AnalyticsTest() { analytics_.open(dir_.path()); }

  /// Every line of the log file, checked to be one whole JSON object with the fields a line has.
  std::vector<json> fileLines() const {
    std::vector<json> out;
    std::ifstream in(dir_.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      json j = json::parse(line, nullptr, false);
      // A bad line fails the test without ending it, and is then skipped so that the lines after
      // it are still checked.
      EXPECT_TRUE(j.is_object()) << "torn or mixed line: " << line.substr(0, 200);
      if (!j.is_object()) continue;
      // `j` is not const, so looking up a missing field inserts null; the type check then fails
      // instead of reading a key that isn't there.
      EXPECT_TRUE(j["t"].is_number() && j["frame"].is_number_integer() && j["name"].is_string() &&
                  j["params"].is_object())
          << line.substr(0, 200);
      out.push_back(std::move(j));
    }
    return out;
  }

  TempDir dir_;
  pf::Analytics analytics_{log_, trace_};
};

// Eight threads send 150 numbered events each under their own name. The file is checked by
// collecting the distinct numbers per name, so a lost event leaves a set short of 150; the trace
// is checked by its total, 8 * 150 = 1200.
TEST_F(AnalyticsTest, EventsFromManyThreadsAtOnceLeaveEveryLineWholeAndNoneLost) {
  constexpr int kThreads = 8, kEach = 150;
  // Long texts make each line many times a pipe's or a stdio buffer's atomic size.
  const std::string longText(6000, 'x');
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    senders.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        std::string name = "Sender" + std::to_string(t);
        // Takes turns between the three forms of `logEvent`: one text parameter, one number, and a
        // list. Two of the three carry the long text, so short and long lines are mixed.
        switch (i % 3) {
          case 0: analytics_.logEvent(name, "seq", std::to_string(i) + longText); break;
          case 1: analytics_.logEvent(name, "seq", static_cast<double>(i)); break;
          default: analytics_.logEvent(name, {{"seq", std::to_string(i)}, {"pad", longText}}); break;
        }
      }
    });
  }
  // The file and the trace are read from here on, so every sender must have finished.
  for (auto& s : senders) s.join();

  std::map<std::string, std::set<int>> seen;
  // Gets the number back from whichever form was sent: a number as it is, a text through stoi,
  // which stops at the first x, so "12xxx..." gives 12.
  auto seq = [](const json& params) {
    return params["seq"].is_number() ? params["seq"].get<int>() : std::stoi(params["seq"].get<std::string>());
  };
  for (const json& line : fileLines()) seen[line["name"]].insert(seq(line["params"]));
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads));
  for (auto& [name, seqs] : seen) EXPECT_EQ(seqs.size(), static_cast<std::size_t>(kEach)) << name;

  // Their trace lines wait for the trace's own thread.
  EXPECT_TRUE(linesOf("analytics").empty());
  // Called on the test's own thread, the one that made the trace, and it brings out the lines the
  // senders left waiting.
  trace_.writeDeferred();
  EXPECT_EQ(linesOf("analytics").size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST_F(AnalyticsTest, MainThreadEventsAreTracedAtOnceInOrderAndAnotherThreadsAtTheNextWrite) {
  analytics_.logEvent("First");
  // Joined at once, so the worker's event is sent between the other two and its later place in the
  // trace can't come from thread timing.
  std::thread([this] { analytics_.logEvent("FromWorker"); }).join();
  analytics_.logEvent("Second");
  auto names = [this] {
    std::vector<std::string> out;
    for (const json& l : linesOf("analytics")) out.push_back(l["name"]);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second"}));
  trace_.writeDeferred();
  EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second", "FromWorker"}));
}

// The worker never calls `beginFrame` itself, yet its line must carry the same frame 75 and time
// 1.25 as the main thread's.
TEST_F(AnalyticsTest, FileLinesCarryTheFrameAndRealTimeTheEngineLastBegan) {
  analytics_.beginFrame(75, 1.25);
  analytics_.logEvent("LevelStart3");
  std::thread([this] { analytics_.logEvent("FromWorker"); }).join();
  auto lines = fileLines();
  ASSERT_EQ(lines.size(), 2u);
  for (const json& l : lines) {
    EXPECT_EQ(l["frame"], 75);
    EXPECT_DOUBLE_EQ(l["t"].get<double>(), 1.25);
  }
}

// One way of sending an event and the parameters it should produce. Each `send` must log exactly
// one event named "Ev", since the test checks for a single line of that name.
struct ParamCase {
  const char* label;
  std::function<void(pf::Analytics&)> send;
  const char* params;  // the expected object, as JSON text
};

class AnalyticsParams : public AnalyticsTest, public testing::WithParamInterface<ParamCase> {};

TEST_P(AnalyticsParams, SerialiseTheSameToTheTraceAndTheFile) {
  GetParam().send(analytics_);
  // Comparing parsed values rather than text leaves out key order and number spelling: 120 and
  // 120.0 are equal here.
  json expected = json::parse(GetParam().params);
  auto traced = linesOf("analytics");
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0]["name"], "Ev");
  EXPECT_EQ(traced[0]["params"], expected) << traced[0].dump();
  auto lines = fileLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["params"], expected) << lines[0].dump();
}

// The labels become part of the test names, so they must be unique and made of letters and digits.
// NaN is expected as null because JSON has no way to write it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnalyticsParams,
    testing::Values(
        ParamCase{"None", [](pf::Analytics& a) { a.logEvent("Ev"); }, "{}"},
        ParamCase{"Text", [](pf::Analytics& a) { a.logEvent("Ev", "lowMemory", "less than 50"); },
                  R"({"lowMemory":"less than 50"})"},
        ParamCase{"TextNeedingEscapes", [](pf::Analytics& a) { a.logEvent("Ev", "p", "say \"hi\"\n\\ é"); },
                  R"({"p":"say \"hi\"\n\\ é"})"},
        ParamCase{"WholeFloat", [](pf::Analytics& a) { a.logEvent("Ev", "ECPM", 120.0); }, R"({"ECPM":120})"},
        ParamCase{"FractionalFloat", [](pf::Analytics& a) { a.logEvent("Ev", "ECPM", 0.125); },
                  R"({"ECPM":0.125})"},
        ParamCase{"NotANumberIsNull", [](pf::Analytics& a) { a.logEvent("Ev", "ECPM", std::nan("")); },
                  R"({"ECPM":null})"},
        ParamCase{"List", [](pf::Analytics& a) { a.logEvent("Ev", {{"a", "1"}, {"b", "2"}}); },
                  R"({"a":"1","b":"2"})"},
        ParamCase{"EmptyList", [](pf::Analytics& a) { a.logEvent("Ev", std::vector<pf::AnalyticsParam>{}); }, "{}"},
        ParamCase{"RepeatedNameKeepsTheLastText",
                  [](pf::Analytics& a) { a.logEvent("Ev", {{"a", "old"}, {"b", "2"}, {"a", "new"}}); },
                  R"({"a":"new","b":"2"})"}),
    [](const testing::TestParamInfo<ParamCase>& info) { return info.param.label; });

TEST_F(AnalyticsTest, DependencyCheckCompletesOnAnotherThreadWithWhatItFound) {
  const std::thread::id main = std::this_thread::get_id();
  // Starts as the main thread's id, so a completion that never runs fails the comparison below as
  // well.
  std::thread::id ranOn = main;
  std::optional<pf::DependencyStatus> seen;
  analytics_.checkAndFixDependenciesAsync([&](pf::DependencyStatus s) {
    ranOn = std::this_thread::get_id();
    seen = s;
  });
  // The completion writes to locals of this test by reference, so it must be done before they are
  // read or go out of scope.
  analytics_.waitForChecks();
  EXPECT_NE(ranOn, main);
  EXPECT_EQ(seen, pf::DependencyStatus::Available);
}

TEST_F(AnalyticsTest, DependencyCheckReportsAForcedFailureUntilCleared) {
  std::vector<pf::DependencyStatus> seen;
  auto record = [&](pf::DependencyStatus s) { seen.push_back(s); };
  analytics_.setCheckResult(pf::DependencyStatus::UnavailableMissing);
  analytics_.checkAndFixDependenciesAsync(record);
  // The first check has to finish before the forced result is cleared; otherwise it could be
  // answered with either result, and two completions could push to `seen` at once.
  analytics_.waitForChecks();
  analytics_.setCheckResult(std::nullopt);
  analytics_.checkAndFixDependenciesAsync(record);
  analytics_.waitForChecks();
  EXPECT_EQ(seen, (std::vector{pf::DependencyStatus::UnavailableMissing, pf::DependencyStatus::Available}));
}

// An exception leaving a thread's function would end the whole program, so the test getting past
// the wait is itself part of what is checked.
TEST_F(AnalyticsTest, ACompletionThatThrowsIsLoggedAndTheProgramGoesOn) {
  analytics_.checkAndFixDependenciesAsync([](pf::DependencyStatus) { throw std::runtime_error("boom"); });
  analytics_.waitForChecks();
  // The error is logged from the worker, so its trace line waits until this call.
  trace_.writeDeferred();
  auto errors = logs("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

// A data "folder" that is a file: nothing can be written under it.
class AnalyticsUnwritable : public testing_support::TraceCaptureTest {
 protected:
  // The stream is a temporary and closes at once, so "blocked" exists as a plain file before
  // `open` is given it as a folder.
  AnalyticsUnwritable() {
    std::ofstream(dir_.path() / "blocked") << "a file, not a folder";
    analytics_.open(dir_.path() / "blocked");
  }
  TempDir dir_;
  pf::Analytics analytics_{log_, trace_};
};

// Two events fail to reach the file but just one error is logged, while both still appear in the
// trace.
TEST_F(AnalyticsUnwritable, WriteFailureIsLoggedOnceAndEventsAreStillTraced) {
  analytics_.logEvent("One");
  analytics_.logEvent("Two");
  EXPECT_EQ(logs("error").size(), 1u);
  EXPECT_EQ(linesOf("analytics").size(), 2u);
}

// Nothing is forced with `setCheckResult` here: the status comes from the folder that can't be
// written.
TEST_F(AnalyticsUnwritable, DependencyCheckReportsNoPermission) {
  std::optional<pf::DependencyStatus> seen;
  analytics_.checkAndFixDependenciesAsync([&](pf::DependencyStatus s) { seen = s; });
  analytics_.waitForChecks();
  EXPECT_EQ(seen, pf::DependencyStatus::UnavailablePermission);
}

}  // namespace
