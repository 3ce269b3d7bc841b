#include "platform/device/device.h"
#include "platform/time/date_time.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "platform/log/log.h"
#include "platform/trace/trace.h"
#include "support/file_bytes.h"
#include "support/trace_capture.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// The processes this thread started that are still there, zombies included.
std::string childrenOfThisThread() {
  // The kernel keeps this list per thread, so the id from gettid selects the children started here
  // and leaves out those of other threads.
  return readBytes(fmt::format("/proc/self/task/{}/children", ::syscall(SYS_gettid)));
}

// Polls `done` for up to 10 s of real time; for things another process does.
template <class F>
bool eventually(F done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look after the final sleep, so a condition that came true during those 10 ms still
  // counts.
  return done();
}

class DeviceTest : public testing_support::TraceCaptureTest {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's in place, so it needs a writable string and
    // the result is read back from pattern.
    std::string pattern = (fs::temp_directory_path() / "boltfall-device-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Set only once the directory exists. If mkdtemp fails, the assertion leaves SetUp early and
    // TearDown gets an empty path, which removes nothing.
    dir_ = pattern;
  }
  void TearDown() override {
    // With an error_code, remove_all reports failure without throwing, so a leftover file does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A stand-in opener that records its arguments, one a line, the count first.
  fs::path recordingOpener() {
    fs::path script = dir_ / "opener.sh";
    // The script finds the directory through its own path, writes to args.part and then renames
    // it. A test that waits for args to appear therefore never reads a half-written file.
    writeBytes(script, "#!/bin/sh\nout=\"$(dirname \"$0\")/args\"\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } "
                       "> \"$out.part\"\nmv \"$out.part\" \"$out\"\n");
    // The script is started as a program, so its owner needs execute permission on it.
    fs::permissions(script, fs::perms::owner_all);
    return script;
  }

  fs::path dir_;
};

struct Link {
  const char* url;
  bool accepted;
};

TEST_F(DeviceTest, OnlyWebLinksAreOpened) {
  const Link links[] = {
      {"http://example.com", true},
      {"HTTPS://Example.com/rate?id=1&x=%20", true},
      {"hTtP://a", true},
      {"https://example.com/ünïcode", true},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"", false},
      {"http://a b", false},
      {"http://a\nb", false},
      {"https://a\tb", false},
      {"http://a\x7f", false},
      {"http://a\xc2\x85", false},  // U+0085, a control character in UTF-8
      {"http://", false},
      {"http:///etc/passwd", false},
      {"http:/example.com", false},
      {" http://example.com", false},
      {"httpx://example.com", false},
  };
  pf::Device device(log_, trace_);
  device.setHeadless(true);
  for (const Link& link : links) {
    SCOPED_TRACE(link.url);
    // Forgetting the lines of earlier links makes the counts of 1 below apply to this link alone.
    lines_.clear();
    EXPECT_EQ(device.openUrl(link.url), link.accepted);
    std::vector<json> opened = linesOf("open-url");
    if (link.accepted) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0]["url"], link.url);
      EXPECT_TRUE(logs("warning").empty());
    } else {
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(logs("warning").size(), 1u);
    }
  }
}

TEST_F(DeviceTest, OpenerGetsTheLinkAsOneArgumentAndIsReaped) {
  if (!fs::exists("/bin/sh")) GTEST_SKIP() << "no /bin/sh for the stand-in opener";
  // If a shell ever read this link, the semicolon would end the command and ${IFS} would act as a
  // space, so touch would create a file named pwned. Handed over as one argument, it all stays
  // plain text.
  const std::string url = "https://x.test/?a=1;touch${IFS}pwned&b='c'$(id)`id`\"|*";
  pf::Device device(log_, trace_);
  device.setLinkOpener(recordingOpener().string());
  ASSERT_TRUE(device.openUrl(url));
  ASSERT_TRUE(eventually([&] { return fs::exists(dir_ / "args"); }));
  EXPECT_EQ(readBytes(dir_ / "args"), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(dir_ / "pwned"));
  // Not every kernel offers the children file, so reaping is checked only where it exists.
  if (fs::exists(fmt::format("/proc/self/task/{}/children", ::syscall(SYS_gettid)))) {
    EXPECT_TRUE(eventually([] { return childrenOfThisThread().empty(); })) << childrenOfThisThread();
  }
}

TEST_F(DeviceTest, HeadlessNeverStartsTheOpener) {
  pf::Device device(log_, trace_);
  device.setHeadless(true);
  device.setLinkOpener(recordingOpener().string());
  EXPECT_TRUE(device.openUrl("https://example.com"));
  // posix_spawn returns once the child exists, so a started opener would be listed already.
  EXPECT_EQ(childrenOfThisThread(), "");
  EXPECT_EQ(linesOf("open-url").size(), 1u);
}

TEST_F(DeviceTest, MissingOpenerIsLoggedAndTheGameGoesOn) {
  pf::Device device(log_, trace_);
  device.setLinkOpener("boltfall-no-such-opener");
  // The result says that the link was accepted, not that a program opened it. The failed start
  // shows up only as a warning, next to the usual trace line.
  EXPECT_TRUE(device.openUrl("https://example.com"));
  EXPECT_EQ(linesOf("open-url").size(), 1u);
  std::vector<std::string> warnings = logs("warning");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("boltfall-no-such-opener"), std::string::npos) << warnings[0];
}

// 2097152 kB divided by 1024 is the 2048 MB that the total memory test expects.
constexpr const char* kMeminfo =
    "MemTotal:        2097152 kB\n"
    "MemFree:          100000 kB\n"
    "MemAvailable:     900000 kB\n"
    "Buffers:           20000 kB\n";

struct ReportCase {
  const char* name;
  const char* file;  // nullptr: no report file
  int mode;          // 0 untouched, 1 replaced by `megabytes`, 2 removed, 3 replaced then cleared
  int megabytes;
  const char* expected;
  // An override alone is enough to make a report: with no file but 1 MB set, the text is the
  // single MemAvailable line and this is true.
  bool hasReport;
};

TEST_F(DeviceTest, MemoryReportShowsTheAvailableFigureAsSet) {
  // Megabytes become kB by a factor of 1024, so 300 gives 307200 and 450 gives 460800. The figure
  // is padded to 11 columns after the colon, and the line is appended when the file has none.
  const ReportCase cases[] = {
      {"untouched", kMeminfo, 0, 0, kMeminfo, true},
      {"replaced", kMeminfo, 1, 300,
       "MemTotal:        2097152 kB\n"
       "MemFree:          100000 kB\n"
       "MemAvailable:     307200 kB\n"
       "Buffers:           20000 kB\n",
       true},
      {"removed", kMeminfo, 2, 0,
       "MemTotal:        2097152 kB\n"
       "MemFree:          100000 kB\n"
       "Buffers:           20000 kB\n",
       true},
      {"cleared", kMeminfo, 3, 300, kMeminfo, true},
      {"replaced where the file has none", "MemTotal: 1024 kB\n", 1, 450,
       "MemTotal: 1024 kB\nMemAvailable:     460800 kB\n", true},
      {"no file", nullptr, 0, 0, "", false},
      {"no file, replaced", nullptr, 1, 1, "MemAvailable:       1024 kB\n", true},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path report = dir_ / "meminfo";
    // The cases share one path, so the file of the previous case must go before a case that
    // expects none.
    fs::remove(report);
    if (c.file) writeBytes(report, c.file);
    pf::Device device(log_, trace_);
    device.setMemoryReportPath(report);
    if (c.mode == 1 || c.mode == 3) device.overrideMemAvailableMB(c.megabytes);
    // nullopt hides the line altogether, unlike clearing the override, which brings the file's own
    // figure back.
    if (c.mode == 2) device.overrideMemAvailableMB(std::nullopt);
    if (c.mode == 3) device.clearMemAvailableOverride();
    EXPECT_EQ(device.memoryReport(), c.expected);
    EXPECT_EQ(device.hasMemoryReport(), c.hasReport);
  }
}

TEST_F(DeviceTest, MemoryReportIsReadAgainOnEveryQuestion) {
  fs::path report = dir_ / "meminfo";
  writeBytes(report, kMeminfo);
  pf::Device device(log_, trace_);
  device.setMemoryReportPath(report);
  device.overrideMemAvailableMB(300);
  // The file changes after the override is set: MemTotal must follow the new file while
  // MemAvailable stays at 300 MB.
  writeBytes(report, "MemTotal: 4 kB\nMemAvailable: 1 kB\n");
  EXPECT_EQ(device.memoryReport(), "MemTotal: 4 kB\nMemAvailable:     307200 kB\n");
}

TEST_F(DeviceTest, TotalMemoryComesFromTheReportUnlessSet) {
  fs::path report = dir_ / "meminfo";
  writeBytes(report, kMeminfo);
  pf::Device device(log_, trace_);
  device.setMemoryReportPath(report);
  EXPECT_EQ(device.totalMemoryMB(), 2048);
  // A second reading would give 1048576 / 1024 = 1024 MB.
  writeBytes(report, "MemTotal: 1048576 kB\n");
  EXPECT_EQ(device.totalMemoryMB(), 2048);  // read once
  device.setTotalMemoryMB(1536);
  EXPECT_EQ(device.totalMemoryMB(), 1536);
  // A figure set by hand outlives a change of report path, even to a file that does not exist.
  device.setMemoryReportPath(dir_ / "absent");
  EXPECT_EQ(device.totalMemoryMB(), 1536);

  pf::Device bare(log_, trace_);
  bare.setMemoryReportPath(dir_ / "absent");
  // With neither a report nor a set figure, the total is 0.
  EXPECT_EQ(bare.totalMemoryMB(), 0);
}

TEST_F(DeviceTest, VibrationIsTracedWithItsLength) {
  pf::Device device(log_, trace_);
  device.prepareVibration();
  device.vibrate(80);
  device.vibrate(15);
  EXPECT_EQ(device.vibrationPreparations(), 1);
  std::vector<json> vibrations = linesOf("vibrate");
  ASSERT_EQ(vibrations.size(), 2u);
  EXPECT_EQ(vibrations[0]["ms"], 80);
  EXPECT_EQ(vibrations[1]["ms"], 15);
}

TEST_F(DeviceTest, QuitIsTracedOnce) {
  pf::Device device(log_, trace_);
  EXPECT_FALSE(device.quitRequested());
  device.quit();
  device.quit();
  EXPECT_TRUE(device.quitRequested());
  EXPECT_EQ(linesOf("quit").size(), 1u);
}

TEST_F(DeviceTest, LocalClockFollowsItsBaseAndTheHarnessJumps) {
  pf::Device device(log_, trace_);
  device.setLocalClockBase(1'800'000'000.0);
  EXPECT_DOUBLE_EQ(device.localClockSeconds(2.5), 1'800'000'002.5);
  device.advanceLocalClock(86400);
  device.advanceLocalClock(-10);
  // Jumps add up and may go backwards: 1800000002.5 + 86400 - 10 = 1800086392.5.
  EXPECT_DOUBLE_EQ(device.localClockSeconds(2.5), 1'800'086'392.5);

  // Headless without a base: the same fixed date on every run and machine, in UTC, moved only by
  // the engine's real clock (two runs a second apart once wrote different calendar times).
  pf::Device headless(log_, trace_);
  headless.setHeadless(true);
  pf::Device later(log_, trace_);
  later.setHeadless(true);
  EXPECT_DOUBLE_EQ(headless.localClockSeconds(0), later.localClockSeconds(0));
  EXPECT_DOUBLE_EQ(headless.localClockSeconds(60), headless.localClockSeconds(0) + 60);
  EXPECT_EQ(pf::formatDateTime(pf::dateTimeAtOffset(headless.localClockSeconds(0),
                                                     headless.utcOffsetSeconds(headless.localClockSeconds(0)))),
            "2026-06-01T09:00:00+00:00");
}

}  // namespace
