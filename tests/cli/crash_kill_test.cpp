// A scripted play killed at random moments, as a crash or a power cut would end it. After every
// kill the store on disk parses, is whole (no damaged copy, no stray temporary file after the next
// start), holds every win whose flush the trace showed before the kill, and "Level" never goes
// down from one run to the next. The test command kills a short run; by hand:
//
//     BOLTFALL_CRASH_KILLS=500 build/tests/boltfall_cli_tests --gtest_filter='CrashKill.*'
//
// (BOLTFALL_CRASH_SEED=N replays the moments of an earlier run.)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "cli/child_process.h"
#include "cli/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using cli_support::readFile;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

unsigned long envNumber(const char* name, unsigned long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoul(v, nullptr, 10) : fallback;
}

/// The highest "Level" that was written before a flush that reached the disk, by the trace.
/// The last line may be torn by the kill: lines that do not parse are skipped.
int lastFlushedLevel(const std::string& trace) {
  int written = -1, flushed = -1;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    json j = json::parse(line, nullptr, false);
    if (!j.is_object()) continue;
    if (j.value("kind", "") == "pref" && j.value("key", "") == "Level" && j.contains("value") && j["value"].is_number_integer())
      written = j["value"].get<int>();
    if (j.value("kind", "") == "flush" && j.value("ok", false)) flushed = std::max(flushed, written);
  }
  return flushed;
}

class CrashKill : public cli_support::ScratchFolder {
 protected:
  CrashKill() : ScratchFolder("boltfall-crash") {}
  void SetUp() override {
    ScratchFolder::SetUp();
    if (HasFatalFailure()) return;
    // Four levels in a row: each solved, its win recorded and flushed, the next one loaded.
    std::ofstream script(dir_ / "play.txt");
    // No ad covers the win screen: every run plays the same levels, whatever runs came before.
    script << "ad-fill mediation all off\nad-fill backup all off\n";
    for (int level = 0; level < 4; ++level) script << "play-solution\nwait 6\ntap-object nextbutton\nwait 2\n";
  }

  std::vector<std::string> args(const fs::path& data) const {
    return {"--headless", "--data-dir", data.string(), "--scene", "2", "--script", (dir_ / "play.txt").string(),
            "--trace",    (dir_ / "trace.jsonl").string()};
  }

};

TEST_F(CrashKill, KilledAtRandomMomentsTheStoreStaysWholeAndKeepsEveryFlushedWin) {
  const unsigned long kills = envNumber("BOLTFALL_CRASH_KILLS", 25);
  const unsigned long seed = envNumber("BOLTFALL_CRASH_SEED", std::random_device{}());
  SCOPED_TRACE("BOLTFALL_CRASH_SEED=" + std::to_string(seed));
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));

  // How long one whole run takes on this build and machine: the kills fall within it.
  const auto start = Clock::now();
  {
    cli_support::Child whole(args(dir_ / "measure"), dir_ / "out", dir_ / "err");
    ASSERT_TRUE(whole.started());
    ASSERT_GE(whole.wait(), 0) << readFile(dir_ / "err");
  }
  const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  ASSERT_GE(json::parse(readFile(dir_ / "measure" / "prefs.json")).value("Level", 0), 3)
      << "the play wins its levels when it is not killed";
  std::uniform_int_distribution<long> moment(0, runTime.count());

  // Runs that end before their moment do not count: the loop goes on until `kills` kills.
  const fs::path data = dir_ / "data";
  int level = 0, finished = 0;
  unsigned long k = 0;
  for (unsigned long attempt = 0; k < kills && attempt < 4 * kills; ++attempt) {
    SCOPED_TRACE("kill " + std::to_string(k + 1));
    std::chrono::microseconds after(moment(random));
    int status;
    // The trace of this run only: one killed before it opened the file leaves none.
    fs::remove(dir_ / "trace.jsonl");
    {
      cli_support::Child game(args(data), dir_ / "out", dir_ / "err");
      ASSERT_TRUE(game.started());
      std::this_thread::sleep_for(after);
      status = game.kill();
    }
    if (status != -SIGKILL) ++finished;
    else ++k;
    ASSERT_TRUE(status == -SIGKILL || status == 0 || status == 1)
        << "ended by signal " << -status << ": " << readFile(dir_ / "err");

    const fs::path store = data / "prefs.json";
    const int flushed = lastFlushedLevel(readFile(dir_ / "trace.jsonl"));
    if (!fs::exists(store)) {
      ASSERT_EQ(flushed, -1) << "a flushed win was lost: there is no store";
      continue;
    }
    const std::string bytes = readFile(store);
    json doc = json::parse(bytes, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << "torn store after " << after.count() << " us:\n" << bytes;
    const int now = doc.value("Level", 0);
    EXPECT_GE(now, flushed) << "a flushed win was lost";
    EXPECT_GE(now, level) << "\"Level\" went down";
    level = std::max(level, now);
    for (const auto& entry : fs::directory_iterator(data))
      ASSERT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
          << "the store was found damaged: " << entry.path();
  }
  EXPECT_EQ(k, kills) << "the runs ended before the moments to kill them";
  std::printf("  %lu kills (and %d runs that ended first), \"Level\" reached %d, seed %lu\n", k, finished, level, seed);
  // A last run starts on what the kills left and leaves no temporary file behind.
  cli_support::Child last(args(data), dir_ / "out", dir_ / "err");
  EXPECT_GE(last.wait(), 0);
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
