/*
 * Runs pf::Prefs against real files in a throwaway folder and checks three views of the result:
 * the values a store returns, the bytes on disk, and the log and trace lines the fixture captures.
 * A typical test opens a store, sets keys, calls endFrame to save, then opens a second store on
 * the same path so that its answers must come from the file. Later tests first put something
 * awkward in the store's place, such as a leftover temporary, damaged JSON, a wrong-typed entry or
 * a folder, and check what opening does with it. Two tests interfere with the writing itself, by
 * killing a writer process and by making the write fail. Captured lines pile up across stores, so
 * loops clear them before counting.
 */
#include "platform/prefs/prefs.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/log/log.h"
#include "platform/prefs/atomic_file.h"
#include "platform/trace/trace.h"
#include "support/file_bytes.h"
#include "support/trace_capture.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::string_literals;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// An empty part is found in any text, so an expectation built on an empty string would pass
// whatever the message says.
bool contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

class PrefsTest : public testing_support::TraceCaptureTest {
 protected:
  // mkdtemp replaces the six X's in place, so it needs a writable string, and afterwards the
  // pattern holds the real folder name. The store's file is only named here, not created: a test
  // that writes nothing first opens a fresh install.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "boltfall-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override {
    // A test that stopped halfway may leave the folder read-only, and its entries cannot be
    // removed until the owner's rights are back. The error_code overloads report failure without
    // throwing out of the teardown.
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  // Parsing throws on text that is not whole JSON, so a comparison with this also proves that the
  // file is complete.
  json fileOnDisk() const { return json::parse(readBytes(file_)); }

  fs::path dir_, file_;
};

TEST_F(PrefsTest, ValuesSurviveReopen) {
  // The s suffix keeps the embedded NUL: a plain literal turned into a string would end right
  // there, and the DEL byte behind it would go untested.
  const std::string odd = "quote \" backslash \\ newline \n tab \t nul \0 del \x7f end"s;
  {
    // The inner scope ends this store before the next one opens, so the values checked below can
    // have travelled only through the file.
    pf::Prefs prefs(log_, trace_);
    prefs.open(file_);
    prefs.setInt("Level", 3);
    prefs.setInt("Min", std::numeric_limits<int>::min());
    prefs.setInt("Max", std::numeric_limits<int>::max());
    prefs.setInt("level", -7);  // keys are case-sensitive
    prefs.setString("NextRewardTime", "12/24/2026 09:00:00");
    prefs.setString("Odd", odd);
    prefs.setString("Empty", "");
    prefs.setString("Name", "Zoë ✓");
    prefs.endFrame();
  }
  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  EXPECT_EQ(prefs.getInt("Level"), 3);
  EXPECT_EQ(prefs.getInt("level"), -7);
  EXPECT_EQ(prefs.getInt("Min"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.getInt("Max"), std::numeric_limits<int>::max());
  EXPECT_EQ(prefs.getString("NextRewardTime"), "12/24/2026 09:00:00");
  EXPECT_EQ(prefs.getString("Odd"), odd);
  EXPECT_TRUE(prefs.hasKey("Empty"));
  // An empty text is a stored value, not an absent one, so the fallback must not appear.
  EXPECT_EQ(prefs.getString("Empty", "fallback"), "");
  EXPECT_EQ(prefs.getString("Name"), "Zoë ✓");
  EXPECT_TRUE(logs("error").empty());
  EXPECT_TRUE(logs("warning").empty());
}

TEST_F(PrefsTest, ReadingTheOtherTypeOrAnAbsentKeyGivesTheFallback) {
  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  prefs.setInt("Coins", 40);
  prefs.setString("NextRewardTime", "12/24/2026 09:00:00");
  // Nothing is converted between the types: the number 40 read as text gives the fallback, not
  // "40", and a text read as a number does the same.
  EXPECT_EQ(prefs.getString("Coins", "none"), "none");
  EXPECT_EQ(prefs.getInt("NextRewardTime", -1), -1);
  EXPECT_EQ(prefs.getInt("Missing", 5), 5);
  EXPECT_EQ(prefs.getInt("Missing"), 0);
  EXPECT_EQ(prefs.getString("Missing"), "");
  EXPECT_FALSE(prefs.hasKey("coins"));
  // A write of the other type replaces the value and its type.
  prefs.setString("Coins", "many");
  EXPECT_EQ(prefs.getInt("Coins", -1), -1);
  EXPECT_EQ(prefs.getString("Coins"), "many");
}

TEST_F(PrefsTest, WritesAndDeletesAreTraced) {
  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  prefs.setInt("Level", 3);
  prefs.setInt("Level", 3);  // unchanged, still a write the game made
  prefs.setString("Day", "Monday");
  prefs.deleteKey("Level");
  prefs.deleteKey("Never");
  // Five calls make five lines in call order, which the indexes below rely on. The repeated set
  // and the delete of a key that was never there count too.
  std::vector<json> writes = linesOf("pref");
  ASSERT_EQ(writes.size(), 5u);
  EXPECT_EQ(writes[0]["key"], "Level");
  EXPECT_EQ(writes[0]["value"], 3);
  EXPECT_EQ(writes[1]["value"], 3);
  EXPECT_EQ(writes[2]["value"], "Monday");
  EXPECT_EQ(writes[3]["key"], "Level");
  EXPECT_EQ(writes[3]["deleted"], true);
  EXPECT_EQ(writes[4]["key"], "Never");
}

TEST_F(PrefsTest, DeletedKeyStaysDeletedAfterReopen) {
  {
    pf::Prefs prefs(log_, trace_);
    prefs.open(file_);
    prefs.setInt("Freez", 1);
    prefs.setInt("Unscrew", 1);
    // Puts both keys on disk first, so the second endFrame has to take a key out of an existing
    // file rather than merely leave it out of a new one.
    prefs.endFrame();
    prefs.deleteKey("Freez");
    EXPECT_FALSE(prefs.hasKey("Freez"));
    EXPECT_EQ(prefs.getInt("Freez", 9), 9);
    prefs.endFrame();
  }
  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  EXPECT_FALSE(prefs.hasKey("Freez"));
  EXPECT_TRUE(prefs.hasKey("Unscrew"));
}

// The number of "flush" lines stands for the number of writes: it must stay at one through frames
// that change nothing and grow to two after a real change.
TEST_F(PrefsTest, EndFramePersistsOnlyWhatChanged) {
  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  prefs.setInt("Level", 4);
  prefs.endFrame();
  EXPECT_EQ(fileOnDisk(), json::parse(R"({"Level": 4})"));
  ASSERT_EQ(linesOf("flush").size(), 1u);
  EXPECT_EQ(linesOf("flush")[0]["by"], "frame");

  // Nothing that changes the stored values: no write at all.
  prefs.endFrame();
  prefs.setInt("Level", 4);
  prefs.deleteKey("Absent");
  prefs.endFrame();
  EXPECT_EQ(linesOf("flush").size(), 1u);

  // The type is part of the value: going from the number 4 to the text "4" is a change and has to
  // be saved.
  prefs.setString("Level", "4");
  prefs.endFrame();
  EXPECT_EQ(fileOnDisk(), json::parse(R"({"Level": "4"})"));
  EXPECT_EQ(linesOf("flush").size(), 2u);
}

TEST_F(PrefsTest, ExplicitFlushWritesEvenWhenNothingChanged) {
  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  // No key was set, so endFrame would have had nothing to save; an explicit flush still creates
  // the file, holding an empty object. The trace tells the two apart by "game" and "frame".
  prefs.flush();
  EXPECT_EQ(fileOnDisk(), json::object());
  std::vector<json> flushes = linesOf("flush");
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(flushes[0]["by"], "game");
  EXPECT_EQ(flushes[0]["ok"], true);
}

TEST_F(PrefsTest, AStoreKeptInMemoryTracesWhatOneOnDiskDoesAndLeavesItsFileAsItWas) {
  // The same plays on a store that writes and on one kept in memory over a file that already
  // holds values: the same trace, the same values, and the second file untouched.
  const fs::path kept = dir_ / "kept.json";
  writeBytes(kept, R"({"Coins": 7})");
  writeBytes(file_, R"({"Coins": 7})");
  const std::vector<std::function<void(pf::Prefs&)>> plays = {
      [](pf::Prefs&) {},
      [](pf::Prefs& p) { p.setInt("Level", 4); },
      [](pf::Prefs& p) { p.setInt("Level", 4); },  // unchanged: no write
      [](pf::Prefs& p) { p.setString("Name", "Zoë"); p.deleteKey("Coins"); },
      [](pf::Prefs& p) { p.deleteKey("Absent"); },
      [](pf::Prefs& p) { p.flush(); },
  };
  // Runs the same steps on a store of its own and returns the captured trace together with the
  // final values. The lines are cleared at the start and copied out at the end, so the second run
  // neither mixes with the first nor wipes its result.
  auto play = [&](const fs::path& file, bool toDisk) {
    lines_.clear();
    pf::Prefs prefs(log_, trace_);
    // Set before open, so that opening the file already happens in the chosen mode.
    prefs.setWritesToDisk(toDisk);
    prefs.open(file);
    for (const auto& step : plays) {
      step(prefs);
      // A frame ends after each step, so an unchanged set or a delete of an absent key gets a
      // frame in which nothing should be saved.
      prefs.endFrame();
    }
    return std::pair(lines_, prefs.snapshotJson());
  };
  const auto onDisk = play(file_, true);
  const auto inMemory = play(kept, false);
  EXPECT_EQ(inMemory.first, onDisk.first);
  EXPECT_EQ(inMemory.second, onDisk.second);
  EXPECT_EQ(inMemory.second, R"({"Level":4,"Name":"Zoë"})");
  EXPECT_EQ(fileOnDisk(), json::parse(R"({"Level": 4, "Name": "Zoë"})"));
  // Compared as bytes, not as parsed JSON, so even a rewrite with the same values in another
  // layout would show. The two entries counted next are prefs.json and kept.json.
  EXPECT_EQ(readBytes(kept), R"({"Coins": 7})");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);  // no temporary left
}

TEST_F(PrefsTest, SnapshotIsSortedCompactJson) {
  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  prefs.setInt("b", 2);
  prefs.setString("A", "x\"y");
  prefs.setInt("B", -1);
  // Keys come in byte order, capitals before small letters, whatever the order of the sets: b, A,
  // B went in and A, B, b come out.
  EXPECT_EQ(prefs.snapshotJson(), R"({"A":"x\"y","B":-1,"b":2})");
  // A store that was never opened still gives a valid, empty object.
  pf::Prefs empty(log_, trace_);
  EXPECT_EQ(empty.snapshotJson(), "{}");
}

TEST_F(PrefsTest, FreshInstallCreatesTheFolderSilently) {
  fs::path nested = dir_ / "data" / "boltfall" / "prefs.json";
  pf::Prefs prefs(log_, trace_);
  prefs.open(nested);
  // Checked before any value is set: open alone has to make the three missing folders, and without
  // a log line of any level.
  EXPECT_TRUE(fs::is_directory(nested.parent_path()));
  EXPECT_TRUE(linesOf("log").empty());
  EXPECT_EQ(prefs.snapshotJson(), "{}");
  EXPECT_EQ(prefs.file(), nested);
  prefs.setInt("Level", 1);
  prefs.endFrame();
  EXPECT_TRUE(fs::exists(nested));
}

// Regression: a text with bytes that are not UTF-8 used to be written as it was, and the next
// run found the whole file damaged and lost every value.
TEST_F(PrefsTest, InvalidUtf8TextDoesNotDamageTheFile) {
  // Each entry breaks UTF-8 in its own way. C3 announces a second byte that does not follow, ED A0
  // 80 spells the surrogate U+D800, C0 AF and E0 80 AF spell a slash in more bytes than the one it
  // needs, and F4 90 80 80 comes to U+110000, one past the last code point.
  const std::pair<const char*, std::string> cases[] = {
      {"stray byte", "\xff"},
      {"cut sequence", "\xc3"},
      {"surrogate", "\xed\xa0\x80"},
      {"overlong slash", "\xc0\xaf"},
      {"overlong three bytes", "\xe0\x80\xaf"},
      {"past U+10FFFF", "\xf4\x90\x80\x80"},
  };
  for (const auto& [name, bad] : cases) {
    SCOPED_TRACE(name);
    lines_.clear();
    std::string stored, storedKey;
    {
      pf::Prefs prefs(log_, trace_);
      prefs.open(file_);
      prefs.setInt("Coins", 12);
      prefs.setString("Name", "Bo" + bad + "!");
      prefs.setInt("Key" + bad, 1);
      stored = prefs.getString("Name");
      EXPECT_EQ(prefs.getInt("Key" + bad), 1);  // found under the same bytes it was set with
      prefs.endFrame();
    }
    // One warning for the text and one for the key. Looking the key up again with the same bad
    // bytes must not add a third.
    EXPECT_EQ(logs("warning").size(), 2u);
    // The bad bytes themselves must be gone while the text around them stays. What replaces them
    // is left open here; the reopened store just has to return the same text.
    EXPECT_EQ(stored.find(bad), std::string::npos);
    EXPECT_TRUE(stored.starts_with("Bo") && stored.ends_with("!")) << stored;
    pf::Prefs prefs(log_, trace_);
    prefs.open(file_);
    EXPECT_TRUE(logs("error").empty());
    EXPECT_EQ(prefs.getInt("Coins"), 12);
    EXPECT_EQ(prefs.getString("Name"), stored);
    EXPECT_EQ(prefs.getInt("Key" + bad), 1);
  }
}

// A crash between writing the temporary file and renaming it leaves the temporary behind.
/// A temporary file name of a writer that is gone: a child that has already ended.
fs::path deadWritersTempFile(const fs::path& file) {
  // The child leaves by _exit so that it neither runs the test program's exit handlers nor flushes
  // output buffers copied by the fork. Waiting for it matters as well: until then an ended child
  // still holds its process number.
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  fs::path temp = file;
  // The += appends to the file name without a separator, where /= would make a folder of it. For
  // child 1234 the result is prefs.json.tmp-1234-0.
  temp += fmt::format(".tmp-{}-0", child);
  return temp;
}

/// The temporary files ("prefs.json.tmp...") in a folder.
std::vector<std::string> tempFilesIn(const fs::path& dir) {
  // Folder entries come in no fixed order, so the result suits a test for emptiness better than a
  // comparison with a list.
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir))
    if (contains(entry.path().filename().string(), ".tmp")) out.push_back(entry.path().filename().string());
  return out;
}

// What a crash left on disk and what the next open must make of it. The real file decides the
// outcome, even when the temporary is complete and newer.
struct CrashLeftover {
  const char* name;
  const char* realFile;  // nullptr: the crash happened on the very first write
  const char* tempFile;
  int expectedLevel;     // -1: absent
};

TEST_F(PrefsTest, CrashBeforeRenameKeepsTheLastCompleteData) {
  const CrashLeftover cases[] = {
      {"torn temporary", R"({"Level": 5})", R"({"Level": 6, "Co)", 5},
      {"complete temporary", R"({"Level": 5})", R"({"Level": 6})", 5},
      {"empty temporary", R"({"Level": 5})", "", 5},
      {"first write torn", nullptr, R"({"Lev)", -1},
  };
  for (const CrashLeftover& c : cases) {
    for (bool olderVersion : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (olderVersion ? ", the fixed name of older versions" : ""));
      lines_.clear();
      // The cases share one folder, so the previous real file has to go, or the first-write case
      // would find a Level where it expects none.
      fs::remove(file_);
      if (c.realFile) writeBytes(file_, c.realFile);
      const fs::path temp = olderVersion ? fs::path(file_.string() + ".tmp") : deadWritersTempFile(file_);
      writeBytes(temp, c.tempFile);

      pf::Prefs prefs(log_, trace_);
      prefs.open(file_);
      // With a complete temporary the file says 5 and the temporary says 6, and 5 is right because
      // the rename never happened. With no real file the fallback -1 comes back.
      EXPECT_EQ(prefs.getInt("Level", -1), c.expectedLevel);
      EXPECT_FALSE(fs::exists(temp));
      EXPECT_TRUE(logs("error").empty());
      // A torn temporary is an ordinary leftover: it is deleted without an error and not kept
      // aside as a damaged store would be.
      EXPECT_FALSE(fs::exists(dir_ / "prefs.json.damaged-1"));
    }
  }
}

TEST_F(PrefsTest, EveryWriteHasATemporaryFileOfItsOwnAndALiveWritersOneIsLeftAlone) {
  const fs::path a = pf::atomicTempPath(file_), b = pf::atomicTempPath(file_);
  EXPECT_NE(a, b);
  // The process number in the name lets a later open tell a dead writer's leftover from a file
  // still being written. This test process is alive, so its own temporary plays the live writer
  // below.
  EXPECT_TRUE(contains(a.filename().string(), fmt::format("prefs.json.tmp-{}-", ::getpid()))) << a;
  // Another copy of the game in the middle of its write: its temporary file is not a leftover.
  writeBytes(a, R"({"Level": 9})");
  writeBytes(file_, R"({"Level": 5})");
  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  EXPECT_TRUE(fs::exists(a));
  EXPECT_TRUE(pf::staleTempFiles(file_).empty());
  // Removed by hand so that the last check sees just what the store's own write may have left
  // behind.
  fs::remove(a);
  prefs.setInt("Level", 6);
  prefs.endFrame();
  EXPECT_TRUE(tempFilesIn(dir_).empty());
}

// The real thing: another process writes every frame while this one reads the file, then
// kills the writer at an arbitrary moment. Every read and the file left behind must be whole.
TEST_F(PrefsTest, KilledWhileWritingLosesNoCompletedWrite) {
  const std::string padding(20000, 'p');  // long writes, so reads and kills land inside them
  // The fixed seed repeats the same delays in every run, though where in a write the kill lands
  // still depends on the scheduler.
  std::minstd_rand random(7);
  // The rounds share one file, so each writer continues from the counter that the killed one
  // before it left.
  for (int acknowledged : {1, 2, 5, 13, 40, 90}) {
    SCOPED_TRACE(acknowledged);
    int ack[2];
    ASSERT_EQ(::pipe(ack), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ack[0]);
      // The child uses a log and trace of its own instead of the fixture's, which belong to the
      // parent's checks.
      pf::Log quiet;
      quiet.setEcho(false);
      pf::Trace none;
      pf::Prefs prefs(quiet, none);
      prefs.open(file_);
      int start = prefs.getInt("Counter");
      for (int i = start + 1; i < start + 100000; ++i) {
        prefs.setInt("Counter", i);
        prefs.setString("Padding", padding + std::to_string(i));
        prefs.endFrame();
        // Sent after endFrame returns, so a number that arrives stands for a finished write. A few
        // bytes go through a pipe in one piece, so the parent does not receive half a number.
        if (::write(ack[1], &i, sizeof i) != sizeof i) break;
      }
      ::_exit(0);
    }
    ::close(ack[1]);
    ::fcntl(ack[0], F_SETFL, O_NONBLOCK);
    // last is the newest counter known to be saved, received decides when to kill, and tornReads
    // counts the times the file was there but was not whole JSON.
    int last = 0, received = 0, tornReads = 0;
    while (received < acknowledged) {
      int value = 0;
      // The pipe does not block: with no number waiting, read fails and the loop goes on to
      // inspect the file, so the file is read during writes and not just between them.
      if (::read(ack[0], &value, sizeof value) == ssize_t(sizeof value)) {
        last = value;
        ++received;
      }
      if (fs::exists(file_) && !json::accept(readBytes(file_))) ++tornReads;
    }
    // Somewhere in the middle of the next frame's write.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Collects numbers sent between the last loop turn and the kill. With the child gone and the
    // parent's write end closed, read returns 0 once the pipe is empty, which ends the loop.
    for (int value = 0; ::read(ack[0], &value, sizeof value) == ssize_t(sizeof value);) last = value;
    ::close(ack[0]);
    EXPECT_EQ(tornReads, 0);

    lines_.clear();
    pf::Prefs prefs(log_, trace_);
    prefs.open(file_);
    EXPECT_TRUE(logs("error").empty()) << readBytes(file_).substr(0, 200);
    int counter = prefs.getInt("Counter", -1);
    // Not an exact match, because the kill can fall after the file was replaced but before the
    // number was sent: with 13 as the last number received, the file may hold 13 or 14.
    EXPECT_GE(counter, last);
    // Both keys come from one write: a torn file could pair them wrongly.
    EXPECT_EQ(prefs.getString("Padding"), padding + std::to_string(counter));
  }
}

// One way a store file can be unusable as a whole. The bytes are a std::string because one case
// contains NULs.
struct DamagedFile {
  const char* name;
  std::string bytes;
  const char* detail;  // part of the error text that says what is wrong
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures; without
// it the parameter would be shown as raw bytes.
void PrintTo(const DamagedFile& c, std::ostream* out) { *out << c.name; }

class PrefsDamagedFileTest : public PrefsTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(PrefsDamagedFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
  const DamagedFile& c = GetParam();
  // The first number is already taken, so the store must move on to damaged-2 and leave the older
  // copy alone.
  writeBytes(dir_ / "prefs.json.damaged-1", "older damage");
  writeBytes(file_, c.bytes);

  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  std::vector<std::string> errors = logs("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(contains(errors[0], file_.string())) << errors[0];
  EXPECT_TRUE(contains(errors[0], c.detail)) << errors[0];
  EXPECT_TRUE(contains(errors[0], "prefs.json.damaged-2")) << errors[0];
  EXPECT_EQ(readBytes(dir_ / "prefs.json.damaged-1"), "older damage");
  EXPECT_EQ(readBytes(dir_ / "prefs.json.damaged-2"), c.bytes);
  // Nothing is salvaged: the truncated case holds a complete "Level": 3 before the cut, and the
  // store still starts empty.
  EXPECT_EQ(prefs.snapshotJson(), "{}");

  // The game goes on and saves again, without touching the damaged copies.
  prefs.setInt("Level", 1);
  prefs.endFrame();
  EXPECT_EQ(fileOnDisk(), json::parse(R"({"Level": 1})"));
  EXPECT_EQ(readBytes(dir_ / "prefs.json.damaged-2"), c.bytes);
}

// The array and text cases are valid JSON, but their top level is not an object. The last two are
// well formed too, but their numbers exceed what a double can hold, about 1.8e308. Their position
// is the number's first character: in {"Coins": 1e400} the brace, the quoted key, the colon and
// the space fill columns 1 to 10, so it is column 11.
INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsDamagedFileTest,
    ::testing::Values(DamagedFile{"garbage", "Level=3\nCoins=10\n", "line 1, column 1"},
                      DamagedFile{"truncated", "{\n  \"Level\": 3,\n  \"Coi", "line 3, column"},
                      DamagedFile{"array", "[1, 2, 3]", "array"},
                      DamagedFile{"text", "\"Level\"", "string"},
                      DamagedFile{"binary", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "line 1, column 1"},
                      DamagedFile{"bad utf8 in key", "{\"Lev\xff\": 1}", "UTF-8"},
                      DamagedFile{"empty", "", "is empty"},
                      DamagedFile{"a number beyond a double", "{\"Coins\": 1e400}", "line 1, column 11: the number 1e400"},
                      DamagedFile{"a negative number beyond a double", "{\"Level\": 3,\n \"Coins\": -1e999}",
                                  "line 2, column 11: the number -1e999"}),
    [](const auto& info) {
      // GoogleTest accepts no spaces in a parameter's test name, so "bad utf8 in key" becomes
      // bad_utf8_in_key. A new case whose name has other punctuation would need more than this
      // replacement.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

struct Entry {
  const char* key;
  const char* jsonValue;
  bool kept;
};

TEST_F(PrefsTest, WrongTypedEntriesAreSkippedAndTheRestKept) {
  // The limits of a 32-bit int are kept and one step past either is not. Huge is 2 to the 64th,
  // too large even for an unsigned 64-bit integer. 2.0 and 1e3 have whole values but are written
  // as floating-point numbers, so they are skipped as well.
  const Entry entries[] = {
      {"Level", "3", true},
      {"NextRewardTime", "\"12/24/2026 09:00:00\"", true},
      {"Max", "2147483647", true},
      {"Min", "-2147483648", true},
      {"TooBig", "2147483648", false},
      {"TooSmall", "-2147483649", false},
      {"Huge", "18446744073709551616", false},
      {"Fraction", "1.5", false},
      {"WholeFloat", "2.0", false},
      {"Exponent", "1e3", false},
      {"List", "[1, 2]", false},
      {"Object", "{\"a\": 1}", false},
      {"Flag", "true", false},
      {"Nothing", "null", false},
  };
  std::string text = "{";
  // The text starts as a lone brace, so a size above 1 means an entry is already there and a comma
  // is due.
  for (const Entry& e : entries) text += fmt::format("{}\"{}\": {}", text.size() > 1 ? ", " : "", e.key, e.jsonValue);
  text += "}";
  writeBytes(file_, text);

  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  EXPECT_TRUE(logs("error").empty());
  // The next write drops what could not be read: the file as it was is kept first.
  EXPECT_EQ(readBytes(dir_ / "prefs.json.damaged-1"), text);
  std::vector<std::string> warnings = logs("warning");
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.key);
    EXPECT_EQ(prefs.hasKey(e.key), e.kept);
    int warningsNamingKey = 0;
    for (const std::string& w : warnings) {
      // The quotes around the key keep it from matching inside a longer word of the message.
      if (contains(w, fmt::format("'{}'", e.key)) && contains(w, file_.string())) ++warningsNamingKey;
    }
    EXPECT_EQ(warningsNamingKey, e.kept ? 0 : 1);
  }
  EXPECT_EQ(prefs.getInt("Level"), 3);
  EXPECT_EQ(prefs.getInt("Max"), std::numeric_limits<int>::max());
  EXPECT_EQ(prefs.getInt("Min"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.getString("NextRewardTime"), "12/24/2026 09:00:00");
  for (const std::string& w : warnings) EXPECT_TRUE(contains(w, "prefs.json.damaged-1")) << w;

  prefs.setInt("Level", 4);
  prefs.endFrame();
  EXPECT_FALSE(fileOnDisk().contains("TooBig"));
  EXPECT_EQ(readBytes(dir_ / "prefs.json.damaged-1"), text) << "the copy outlives the write that dropped the entries";
  // One load makes one copy, however many entries it skipped, and the later save adds none.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.damaged-2"));
}

TEST_F(PrefsTest, TextWhereANumberBelongsIsWarnedAboutAndKeptBeforeItIsReplaced) {
  const std::string text = R"({"Coins": "a lot", "Level": 2})";
  writeBytes(file_, text);
  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  EXPECT_TRUE(logs("warning").empty()) << "a text is a value of the store until it is read as a number";
  EXPECT_EQ(prefs.getInt("Coins", 0), 0);
  // The second read repeats the first on purpose: it gives the same fallback but must not warn
  // again.
  EXPECT_EQ(prefs.getInt("Coins", 0), 0);
  std::vector<std::string> warnings = logs("warning");
  ASSERT_EQ(warnings.size(), 1u) << "once a key, not every frame it is read";
  EXPECT_TRUE(contains(warnings[0], "'Coins'") && contains(warnings[0], "'a lot'")) << warnings[0];
  EXPECT_TRUE(contains(warnings[0], "prefs.json.damaged-1")) << warnings[0];
  // The copy already exists after the read, before the set below replaces the text and the save
  // takes it off the disk.
  EXPECT_EQ(readBytes(dir_ / "prefs.json.damaged-1"), text);

  prefs.setInt("Coins", 5);
  prefs.endFrame();
  EXPECT_EQ(fileOnDisk(), json::parse(R"({"Coins": 5, "Level": 2})"));
  EXPECT_EQ(readBytes(dir_ / "prefs.json.damaged-1"), text);
}

TEST_F(PrefsTest, UnreadableFileIsKeptAside) {
  fs::create_directory(file_);  // a folder where the file should be
  // Something inside the folder shows that it is moved aside with its contents, not deleted or
  // replaced by an empty one.
  writeBytes(file_ / "inside", "x");
  pf::Prefs prefs(log_, trace_);
  prefs.open(file_);
  std::vector<std::string> errors = logs("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(contains(errors[0], file_.string())) << errors[0];
  EXPECT_TRUE(contains(errors[0], "directory")) << errors[0];
  EXPECT_EQ(readBytes(dir_ / "prefs.json.damaged-1" / "inside"), "x");
  prefs.setInt("Level", 2);
  prefs.endFrame();
  // Moving the folder away freed the name, so the next save can create an ordinary file there.
  EXPECT_EQ(fileOnDisk(), json::parse(R"({"Level": 2})"));
}

// Ways a write can fail on a player's device, each with what puts it right again.
struct WriteFailure {
  const char* name;
  std::function<bool(const fs::path& dir)> apply;  // false: cannot be simulated here
  // Also called when apply returned false, because apply may have changed something before it
  // found that the failure cannot be simulated.
  std::function<void(const fs::path& dir)> undo;
};

// Shared by the apply and undo of the file size case: the two lambdas capture nothing, so what one
// saves for the other has to live outside them.
rlimit savedFileSizeLimit;
void (*savedFileSizeHandler)(int) = SIG_DFL;

const WriteFailure kWriteFailures[] = {
    {"the store's name taken by a folder",
     [](const fs::path& dir) {
       // The good file is moved aside, not deleted, so that undo can bring it back and the test
       // can check that it still holds the last saved value.
       fs::rename(dir / "prefs.json", dir / "prefs.json.saved");
       fs::create_directory(dir / "prefs.json");
       // With a file inside, the folder can be neither replaced by a rename nor removed as an
       // empty one.
       writeBytes(dir / "prefs.json" / "keep", "x");
       return true;
     },
     [](const fs::path& dir) {
       fs::remove_all(dir / "prefs.json");
       fs::rename(dir / "prefs.json.saved", dir / "prefs.json");
     }},
    {"disk full (file size limit)",
     [](const fs::path&) {
       savedFileSizeHandler = std::signal(SIGXFSZ, SIG_IGN);  // fail the write instead of dying
       ::getrlimit(RLIMIT_FSIZE, &savedFileSizeLimit);
       rlimit none = savedFileSizeLimit;
       // Just the soft limit drops to zero. The hard limit stays, so undo can raise the soft one
       // again without special rights.
       none.rlim_cur = 0;
       return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
     },
     [](const fs::path&) {
       ::setrlimit(RLIMIT_FSIZE, &savedFileSizeLimit);
       std::signal(SIGXFSZ, savedFileSizeHandler);
     }},
    {"read-only folder",
     [](const fs::path& dir) {
       // Read and execute rights remain, so existing files can still be opened, but no file can be
       // created, renamed or removed in the folder.
       fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
       return ::access(dir.c_str(), W_OK) != 0;  // root writes anyway
     },
     [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_all); }},
};

TEST_F(PrefsTest, FailedWriteIsLoggedOnceKeptInMemoryAndRetried) {
  for (const WriteFailure& failure : kWriteFailures) {
    SCOPED_TRACE(failure.name);
    lines_.clear();
    fs::remove(file_);
    pf::Prefs prefs(log_, trace_);
    prefs.open(file_);
    prefs.setInt("Coins", 1);
    prefs.endFrame();

    if (!failure.apply(dir_)) {
      failure.undo(dir_);
      std::printf("  (%s cannot be simulated for this user; skipped)\n", failure.name);
      // Moves on to the next failure instead of skipping the whole test, so the others still run
      // for this user.
      continue;
    }
    prefs.setInt("Coins", 2);
    // Three frames try and fail, yet leave a single error and no "flush" line. The game's own
    // flush also fails and is traced with ok false, but it does not log a second error.
    for (int frame = 0; frame < 3; ++frame) prefs.endFrame();
    prefs.flush();
    std::vector<json> flushes = linesOf("flush");
    // Undone before the first ASSERT, which returns from the test at once: a failed check would
    // otherwise leave the limit or the locked folder in force for the tests that follow.
    failure.undo(dir_);

    std::vector<std::string> errors = logs("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(contains(errors[0], file_.string())) << errors[0];
    EXPECT_EQ(prefs.getInt("Coins"), 2);
    ASSERT_EQ(flushes.size(), 2u);  // the one good frame write, then the game's failed flush
    EXPECT_EQ(flushes[1]["by"], "game");
    EXPECT_EQ(flushes[1]["ok"], false);
    // Disk and memory differ at this point: the file still has the 1 from the good write while the
    // store answers 2.
    EXPECT_EQ(json::parse(readBytes(file_)), json::parse(R"({"Coins": 1})"));

    // No value was set since the failure, so this write happens because the unsaved 2 is still
    // pending.
    prefs.endFrame();
    EXPECT_EQ(fileOnDisk(), json::parse(R"({"Coins": 2})"));
    EXPECT_EQ(linesOf("flush").back()["by"], "frame");

    // After a success the same failure is news again.
    ASSERT_TRUE(failure.apply(dir_));
    prefs.setInt("Coins", 3);
    prefs.endFrame();
    failure.undo(dir_);
    // The total since the lines were cleared: one from the first series of failures and one from
    // this single frame.
    EXPECT_EQ(logs("error").size(), 2u);
    // A failed write must clean up its own temporary, whichever step of it failed.
    EXPECT_TRUE(tempFilesIn(dir_).empty());
  }
}

}  // namespace
