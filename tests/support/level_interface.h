#pragma once
// A level for the countdown and power-up tests: the three-plug board under the shipped level
// interface (timer label, power-up bar, message and reward panels, the freeze icon template).
#include <string>
#include <string_view>

#include "hud/PowerUpManager.h"
#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "platform/harness/runner.h"
#include "puzzle/GameManager.h"
#include "support/test_game.h"

namespace testing_support {

struct LevelInterfaceOptions {
  /// The player's store before the level starts, as a JSON object text.
  std::string prefsJson;
  /// Pieces the board must drop (totalcount); negative keeps the level file's count.
  int pieces = -1;
};

class LevelInterface {
 public:
  /// Loads the level and runs the first frame (every start done).
  explicit LevelInterface(LevelInterfaceOptions options = {});

  TestGame game;
  pf::ScriptRunner runner;

  UIManager& ui() { return *UIManager::INSTANCE; }
  GameManager& gm() { return *GameManager::instance; }
  PowerUpManager& bar() { return *PowerUpManager::instance; }
  Timer& timer();
  pf::TextLabel& timerLabel() { return *ui().TimerText; }

  /// Taps the first active object of this name (the press frame and the release frame).
  void tap(const std::string& name);
  /// Sound requests in the trace with this name and operation ("play", "pause").
  int sounds(std::string_view name, std::string_view op = "play", std::size_t fromLine = 0) const;
};

}  // namespace testing_support
