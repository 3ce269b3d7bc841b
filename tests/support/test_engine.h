#pragma once
// A headless engine for tests, without any of the game: a fresh data folder, the fixed 60 Hz
// clock, and the trace kept in memory as parsed JSON lines. The game's tests build on it
// (test_game.h); the engine's own tests use it as it is.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace testing_support {

/// A fresh, empty folder under the system's temporary folder; removed when it goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The path of a file in tests/fixtures.
std::filesystem::path fixturePath(const std::string& relative);

/// The content folder the tests read: the source tree's.
std::filesystem::path testContentDir();

struct TestEngineOptions {
  std::uint64_t seed = 1;
  /// Use this data folder instead of a fresh one (kept after the test).
  std::filesystem::path dataDir;
  /// Lines of the store to write before the engine starts, as a JSON object text.
  std::string prefsJson;
};

class TestEngine {
 public:
  explicit TestEngine(const TestEngineOptions& options = {});
  virtual ~TestEngine();
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;

  pf::Engine& engine() { return *engine_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  void frames(int n);
  /// Runs whole frames covering `seconds` of real time (rounded up).
  void seconds(double s);

  const std::vector<nlohmann::json>& trace() const { return lines_; }
  /// The trace lines of one kind.
  std::vector<nlohmann::json> traceOf(std::string_view kind) const;
  /// The log lines' texts at a level ("info", "warning", "error"), or all when empty.
  std::vector<std::string> logTexts(std::string_view level = "") const;
  /// Index of the first trace line after `from` matching the predicate, or -1.
  template <class Pred>
  int find(Pred pred, int from = 0) const {
    for (int i = from; i < static_cast<int>(lines_.size()); ++i)
      if (pred(lines_[i])) return i;
    return -1;
  }
  void clearTrace() { lines_.clear(); }

 private:
  std::unique_ptr<TempDir> ownDir_;
  std::filesystem::path dataDir_;
  std::vector<nlohmann::json> lines_;
  std::unique_ptr<pf::Engine> engine_;
};

}  // namespace testing_support
