#pragma once
// A headless game for tests: the test engine (test_engine.h) with the game's components, its
// scene list and, unless told otherwise, a first scene.
#include <string>

#include "support/test_engine.h"

namespace testing_support {

struct TestGameOptions {
  /// Build index to start in (-1: start no scene, only the engine, the game's components and its art).
  int scene = 2;
  std::uint64_t seed = 1;
  /// Use this data folder instead of a fresh one (kept after the test).
  std::filesystem::path dataDir;
  /// Lines of the store to write before the engine starts, as a JSON object text.
  std::string prefsJson;
  /// Play this level file (a name in tests/fixtures/levels/, e.g. "spare_pin.json") at build index 2
  /// instead of the build's first level.
  std::string fixtureLevel;
};

class TestGame : public TestEngine {
 public:
  explicit TestGame(TestGameOptions options = {});

  bool started() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace testing_support
