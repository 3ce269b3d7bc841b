// The `boltfall` binary as tools drive it: command line, script, exit status, messages, trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/child_process.h"
#include "cli/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using cli_support::readFile;
using cli_support::writeFile;
using nlohmann::json;

// Starts the game binary as a child process and judges it from outside, by exit status, the two
// output streams and the files in its data folder. A test usually writes a script into the
// fixture's scratch folder, hands the path to run and inspects the RunResult; traceOf then turns
// standard output into JSON records, the last of which should be of kind "end". Refused input is
// expected to exit with 2, a script failing midway with 1, a finished run with 0. The data folder
// is left for the child to make, so a missing folder shows it did not get that far.
struct RunResult {
  int exitCode = -1;  // negative: killed by that signal
  std::string out, err;
};

// A closing newline adds no empty entry, but blank lines count: "a\n" gives one line and an empty
// text none. A size of 1 therefore means exactly one message.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The names stdin, stdout and stderr in `dir_` belong to run, so a script must not use them.
class HarnessCli : public cli_support::ScratchFolder {
 protected:
  HarnessCli() : ScratchFolder("boltfall-cli") {}

  // Gives the path only and creates nothing; the tests of refused input rely on that.
  fs::path dataDir() const { return dir_ / "data"; }

  // Returns the full path, which the tests also look for in error messages. A second call with the
  // same name overwrites the first script.
  std::string script(const std::string& text, const std::string& name = "play.txt") {
    fs::path path = dir_ / name;
    writeFile(path, text);
    return path.string();
  }

  /// Runs the game with `args`, standard input from `input`, and collects what it printed;
  /// `unset` names environment variables the child does not get.
  RunResult run(const std::vector<std::string>& args, const std::string& input = "",
                const std::vector<std::string>& unset = {}) {
    // Both streams go to files, so the child cannot stall on a full pipe. The input must be
    // written before the start, and the outputs read after the wait.
    const fs::path in = dir_ / "stdin", out = dir_ / "stdout", err = dir_ / "stderr";
    writeFile(in, input);
    RunResult result;
    cli_support::Child child(args, out, err, in, unset);
    // The result keeps its exit status of -1 here, so a caller expecting 0, 1 or 2 fails as well.
    if (!child.started()) {
      ADD_FAILURE() << "cannot start " << BOLTFALL_EXE;
      return result;
    }
    result.exitCode = child.wait();
    result.out = readFile(out);
    result.err = readFile(err);
    return result;
  }

  /// Every line of a trace, checked to carry the fields every line has.
  static std::vector<json> traceOf(const std::string& out) {
    std::vector<json> trace;
    for (const std::string& line : lines(out)) {
      // With exceptions turned off, a broken line parses to a discarded value, which the object
      // check then reports.
      json j = json::parse(line, nullptr, false);
      EXPECT_TRUE(j.is_object()) << "not a JSON object: " << line;
      // EXPECT_TRUE does not stop the loop, and looking up a key in an array or a text would
      // throw.
      if (!j.is_object()) continue;
      // Looking up a missing key in this non-const object yields null, so an absent field fails
      // the type check like a wrong one.
      EXPECT_TRUE(j["frame"].is_number_integer() && j["t"].is_number() && j["kind"].is_string()) << line;
      trace.push_back(std::move(j));
    }
    return trace;
  }
};

struct BadScript {
  const char* text;
  int line;
  const char* message;
  bool viaStdin;
  bool render;
};

// A bad line stops the run before anything happens: one message naming the line, no trace, and
// not even the data folder is made.
TEST_F(HarnessCli, BadScriptLineRefusedBeforeAnythingRuns) {
  // Both ceilings are one day: 86400 seconds at 60 frames a second make 5184000 frames. The tap
  // value 1e39 lies above the largest float, about 3.4e38, though a double can hold it.
  const BadScript cases[] = {
      {"wait 1\njump 3\n", 2, "unknown command 'jump'", false, false},
      {"# coins first\n\nset-pref coins lots\n", 3, "set-pref needs", false, false},
      {"frames 2\ndrag 1 2 3 4\n", 2, "drag needs five numbers", false, false},
      {"frames 1\nscreenshot\n", 2, "screenshot needs a file name", false, true},
      {"wait 1\nwait x\n", 2, "wait needs one number of seconds", true, false},
      // Beyond the documented ceilings: no run waits for years or taps at infinity.
      {"wait 1\nwait 1e9\n", 2, "wait needs one number of seconds (0 to 86400), got '1e9'", false, false},
      {"frames 9223372036854775807\n", 1, "frames needs one whole number of frames (0 to 5184000)", false, false},
      {"tap 1e39 5\n", 1, "tap needs two numbers", false, false},
  };
  for (const BadScript& c : cases) {
    SCOPED_TRACE(c.text);
    // A script given as "-" is called "stdin" in messages, so the argument and the expected name
    // differ.
    std::string source = c.viaStdin ? "stdin" : script(c.text);
    std::vector<std::string> args{"--headless", "--data-dir", dataDir().string(), "--trace", "-", "--script",
                                  c.viaStdin ? "-" : source};
    if (c.render) args.push_back("--render");
    RunResult r = run(args, c.viaStdin ? c.text : "");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    std::string where = "boltfall: " + source + ":" + std::to_string(c.line) + ": ";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // for example for "boltfall: stdin:2: ".
    EXPECT_EQ(r.err.rfind(where, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_FALSE(fs::exists(dataDir()));
    // The cases share one scratch folder; without this, a folder made by one failing case would
    // fail the cases after it too.
    fs::remove_all(dataDir());
  }
}

TEST_F(HarnessCli, BadCommandLineRefusedWithOneMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--screen", "0x5"}, {"--screen", "720"},    {"--screen", "720x-5"}, {"--seed", "x"},
      {"--seed", "-1"},    {"--scene", "-1"},      {"--scene", "1x"},      {"--bogus"},            {"--script", (dir_ / "missing.txt").string()},
      {"--trace"},
  };
  for (const auto& extra : cases) {
    SCOPED_TRACE(extra[0] + (extra.size() > 1 ? " " + extra[1] : ""));
    std::vector<std::string> args{"--headless", "--data-dir", dataDir().string()};
    // The bad option goes last so that "--trace" has nothing after it; placed earlier, it could
    // take the next argument as its value.
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("boltfall: ", 0), 0u) << r.err;
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_FALSE(fs::exists(dataDir()));
    fs::remove_all(dataDir());
  }
}

TEST_F(HarnessCli, ScriptedRunTracesJsonLinesEndingWithThePrefs) {
  // At 60 frames a second the wait runs frames 0 to 59 and the last line adds frame 60. The text
  // preference takes the rest of its line, space included.
  std::string file = script("wait 1\nset-pref coins 12\nset-pref-text name Bolt Fall\nframes 1\n");
  RunResult r = run({"--headless", "--scene", "2", "--data-dir", dataDir().string(), "--script", file, "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<json> trace = traceOf(r.out);
  ASSERT_FALSE(trace.empty());
  // Neighbours may share a frame number, since one frame can trace several records; it must just
  // not go down.
  for (std::size_t i = 1; i < trace.size(); ++i)
    EXPECT_LE(trace[i - 1]["frame"].get<int>(), trace[i]["frame"].get<int>()) << trace[i].dump();

  const json& end = trace.back();
  EXPECT_EQ(end["kind"], "end");
  // 61 frames ran: frames 0 to 60.
  EXPECT_EQ(end["frame"], 60);
  ASSERT_TRUE(end["prefs"].is_object()) << end.dump();
  EXPECT_EQ(end["prefs"]["coins"], 12);
  EXPECT_EQ(end["prefs"]["name"], "Bolt Fall");
}

TEST_F(HarnessCli, WriteOnTheLastLineIsSavedAndEndStaysLast) {
  // No frame follows the write, so the value has to reach the file without another frame to carry
  // it.
  std::string file = script("frames 1\nset-pref coins 9\n");
  RunResult r = run({"--headless", "--data-dir", dataDir().string(), "--script", file, "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<json> trace = traceOf(r.out);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back()["kind"], "end");
  EXPECT_EQ(json::parse(readFile(dataDir() / "prefs.json"), nullptr, false)["coins"], 9);
}

TEST_F(HarnessCli, UnscriptedHeadlessRunLastsTenSeconds) {
  RunResult r = run({"--headless", "--data-dir", dataDir().string(), "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<json> trace = traceOf(r.out);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back()["kind"], "end");
  // Ten seconds at 60 frames a second are 600 frames, numbered 0 to 599.
  EXPECT_EQ(trace.back()["frame"], 599);
}

TEST_F(HarnessCli, SameSeedScriptAndDataFolderGiveTheSameTrace) {
  // Through the splash into the menu and a claimed daily reward, whose next time is stored as a
  // date text: the local clock must not depend on when or where the run happens.
  std::string file = script(
      "wait 0.5\ntap 360 640\nset-pref coins 3\nwait 1.5\ntap 100 1200\nclock +3600\nwait 7\n"
      "tap-object ShowDailyReward\nwait 0.5\ntap-object ClaimReward\nwait 1.5\n");
  std::vector<std::string> args{"--headless", "--seed", "7",  "--data-dir", dataDir().string(),
                                "--script",   file,     "--trace", "-"};
  RunResult first = run(args);
  // The first run leaves its coins and reward time behind; the second must start from the same
  // empty state.
  fs::remove_all(dataDir());
  RunResult second = run(args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // Two empty outputs would also be equal, so the comparison below needs this check.
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(first.out, second.out);
}

TEST_F(HarnessCli, TapObjectWithoutSuchObjectFailsNamingTheLine) {
  std::string file = script("frames 1\ntap-object No Such Button\nset-pref late 1\n");
  RunResult r = run({"--headless", "--data-dir", dataDir().string(), "--script", file, "--trace", "-"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find(file + ":2:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("'No Such Button'"), std::string::npos) << r.err;
  std::vector<json> trace = traceOf(r.out);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back()["kind"], "end");
  EXPECT_FALSE(trace.back()["prefs"].contains("late")) << "the script went on after failing";
}

TEST_F(HarnessCli, QuitStopsTheScript) {
  std::string file = script("frames 5\nquit\nset-pref late 1\nwait 100\n");
  RunResult r = run({"--headless", "--data-dir", dataDir().string(), "--script", file, "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<json> trace = traceOf(r.out);
  // With fewer than two records, the unsigned size minus 2 would wrap round to a huge index.
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[trace.size() - 2]["kind"], "quit");
  EXPECT_EQ(trace.back()["kind"], "end");
  // Five frames are numbered 0 to 4, so quitting adds none, and the wait of 100 seconds after it
  // never begins.
  EXPECT_EQ(trace.back()["frame"], 4);
  EXPECT_FALSE(trace.back()["prefs"].contains("late"));
}

TEST_F(HarnessCli, DamagedPrefsFileSetAsideAndRunGoesOn) {
  const std::string garbage = "{\"coins\": 12,, oops";
  // The test makes the folder itself, because the damaged file has to be there before the child
  // starts.
  fs::create_directories(dataDir());
  writeFile(dataDir() / "prefs.json", garbage);
  std::string file = script("frames 2\n");
  RunResult r = run({"--headless", "--data-dir", dataDir().string(), "--script", file, "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("prefs.json"), std::string::npos) << r.err;
  bool traced = false;
  // The kind is compared first, so level and text are looked up only in log records; on a const
  // object the key must exist.
  for (const json& line : traceOf(r.out))
    traced |= line["kind"] == "log" && line["level"] == "error" &&
              line["text"].get<std::string>().find("prefs.json") != std::string::npos;
  EXPECT_TRUE(traced) << "no error line in the trace naming the store file";
  // The player's bytes must survive unchanged under the new name.
  EXPECT_EQ(readFile(dataDir() / "prefs.json.damaged-1"), garbage);
}

TEST_F(HarnessCli, WindowedRequestWithoutADisplayRunsHeadlessWithAWarning) {
  std::string file = script("frames 1\n");
  // There is no --headless here. SDL_VIDEODRIVER is dropped with the display variables, as a
  // driver forced by the caller's environment could still open a window.
  RunResult r = run({"--data-dir", dataDir().string(), "--script", file}, "", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("no window could be opened: running headless"), std::string::npos) << r.err;
}

}  // namespace
