/*
 * Runs an engine without a display for tests and keeps its trace in memory. The constructor
 * settles the data folder and writes the preferences, then makes the engine, whose trace sink
 * parses each line into `lines_`. The query methods copy matching lines out of that vector.
 */
#include "support/test_engine.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testing_support {

std::filesystem::path fixturePath(const std::string& relative) {
  return std::filesystem::path(BOLTFALL_TEST_FIXTURES) / relative;
}

std::filesystem::path testContentDir() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("BOLTFALL_CONTENT"); dir && *dir) return dir;
  return BOLTFALL_TEST_CONTENT;
}

TempDir::TempDir() {
  // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
  // real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "boltfall-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestEngine::TestEngine(const TestEngineOptions& options) {
  if (options.dataDir.empty()) {
    ownDir_ = std::make_unique<TempDir>();
    dataDir_ = ownDir_->path();
  } else {
    dataDir_ = options.dataDir;
  }
  // The temporary stream closes with this statement, so the file is complete before the engine
  // exists.
  if (!options.prefsJson.empty()) std::ofstream(dataDir_ / "prefs.json") << options.prefsJson;
  pf::EngineConfig config;
  config.headless = true;
  config.dataDir = dataDir_;
  config.contentDir = testContentDir();
  config.seed = options.seed;
  config.echoLog = false;
  config.traceSink = [this](std::string_view line) { lines_.push_back(nlohmann::json::parse(line)); };
  engine_ = std::make_unique<pf::Engine>(std::move(config));
}

TestEngine::~TestEngine() { engine_.reset(); }

void TestEngine::frames(int n) {
  for (int i = 0; i < n; ++i) engine_->frame();
}

// The 1e-9 stops a rounding error just above a whole number from costing a frame: 0.5 s gives 30
// frames, 0.51 s (30.6) gives 31.
void TestEngine::seconds(double s) { frames(static_cast<int>(std::ceil(s * 60 - 1e-9))); }

std::vector<nlohmann::json> TestEngine::traceOf(std::string_view kind) const {
  std::vector<nlohmann::json> out;
  for (auto& l : lines_)
    if (l.value("kind", "") == kind) out.push_back(l);
  return out;
}

std::vector<std::string> TestEngine::logTexts(std::string_view level) const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.value("kind", "") == "log" && (level.empty() || l.value("level", "") == level))
      out.push_back(l.value("text", ""));
  return out;
}

}  // namespace testing_support
