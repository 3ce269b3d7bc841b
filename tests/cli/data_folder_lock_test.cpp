// One game per data folder: a second copy started on a folder in use says so and leaves the
// folder as it was; two copies started together never leave an empty or torn store.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/child_process.h"
#include "cli/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using cli_support::readFile;
using cli_support::writeFile;
using nlohmann::json;

/// Every file of a folder and its bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
  std::map<std::string, std::string> out;
  // Keyed by file name, so comparing two of these maps reveals an added, removed or changed file.
  for (const auto& entry : fs::directory_iterator(folder)) out[entry.path().filename().string()] = readFile(entry.path());
  return out;
}

class DataFolderLock : public cli_support::ScratchFolder {
 protected:
  DataFolderLock() : ScratchFolder("boltfall-lock") {}
  void SetUp() override {
    ScratchFolder::SetUp();
    // A fatal failure in the base set-up returns from that function only, so it has to be checked
    // here before its folder is used.
    if (HasFatalFailure()) return;
    fs::create_directories(data());
  }
  // A folder below the scratch one: scripts, traces and captured output lie outside it and do not
  // disturb the comparison of its contents.
  fs::path data() const { return dir_ / "data"; }
};

TEST_F(DataFolderLock, ASecondCopySaysTheFolderIsInUseAndTouchesNothing) {
  writeFile(data() / "prefs.json", "{\n  \"Coins\": 7,\n  \"Level\": 3\n}\n");
  writeFile(data() / "analytics.jsonl", "");
  // This test is the first copy: it holds the folder's lock as a running game does.
  writeFile(data() / "boltfall.lock", "4242\n");
  int fd = ::open((data() / "boltfall.lock").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  // LOCK_NB makes a lock that is already held fail at once instead of hanging the test. The lock
  // lasts while the descriptor is open, so it is closed only after the second copy has ended.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const auto before = contents(data());

  // Had the second copy played, this would turn the stored 7 coins into 99 and show in the
  // comparison.
  writeFile(dir_ / "play.txt", "set-pref Coins 99\nwait 1\n");
  cli_support::Child second({"--headless", "--data-dir", data().string(), "--script", (dir_ / "play.txt").string(),
                             "--trace", (dir_ / "trace.jsonl").string()},
                            dir_ / "out", dir_ / "err");
  const int status = second.wait();
  ::close(fd);

  EXPECT_EQ(status, 1);
  const std::string err = readFile(dir_ / "err");
  // The number comes from the text written into the lock file above, not from this test's real
  // process id.
  EXPECT_NE(err.find("is in use by another copy of the game (process 4242)"), std::string::npos) << err;
  EXPECT_NE(err.find(data().string()), std::string::npos) << err;
  EXPECT_EQ(contents(data()), before);
  EXPECT_FALSE(fs::exists(dir_ / "trace.jsonl")) << "nothing ran, so nothing was traced";
}

TEST_F(DataFolderLock, TwoCopiesStartedTogetherNeverLeaveAnEmptyOrTornStore) {
  std::string script;
  // The last of the 60 values is 59, which the store must hold after every round, whichever copy
  // played.
  for (int i = 0; i < 60; ++i) script += "set-pref Coins " + std::to_string(i) + "\nframes 1\n";
  writeFile(dir_ / "play.txt", script);
  int refused = 0;
  // The folder is not emptied between rounds, so later ones start on the store the earlier ones
  // left.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    const std::vector<std::string> args{"--headless", "--data-dir", data().string(), "--script",
                                        (dir_ / "play.txt").string()};
    cli_support::Child a(args, dir_ / "out-a", dir_ / "err-a");
    cli_support::Child b(args, dir_ / "out-b", dir_ / "err-b");
    const int sa = a.wait(), sb = b.wait();
    for (auto [status, err] : {std::pair{sa, dir_ / "err-a"}, std::pair{sb, dir_ / "err-b"}}) {
      // A copy ended by a signal gives a negative status and fails here.
      ASSERT_TRUE(status == 0 || status == 1) << readFile(err);
      if (status == 1) {
        // Counted for the printout only: if one copy finishes before the other tries the folder,
        // both end with 0.
        ++refused;
        EXPECT_NE(readFile(err).find("in use by another copy"), std::string::npos) << readFile(err);
      }
    }
    EXPECT_FALSE(sa == 1 && sb == 1) << "one of the two plays";
    // Read after both copies have ended, so a half-done write cannot be mistaken for a torn store.
    const std::string bytes = readFile(data() / "prefs.json");
    ASSERT_FALSE(bytes.empty()) << "the store was left empty";
    json doc = json::parse(bytes, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << "torn store:\n" << bytes;
    EXPECT_EQ(doc.value("Coins", -1), 59);
    for (const auto& entry : fs::directory_iterator(data())) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
      EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
    }
  }
  std::printf("  %d of 40 starts found the folder in use\n", refused);
}

}  // namespace
