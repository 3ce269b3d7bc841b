#pragma once
// Playing the game once: the engine, the window or the headless clock, the picture, the script and
// the trace, from start to the final "end" line.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/harness/script.h"

namespace boltfall {

struct RunOptions {
  bool headless = false;
  bool render = false;
  std::string dataDir;      ///< empty: the player's data folder
  std::string contentDir;   ///< empty: the built-in content
  int scene = 0;
  std::uint64_t seed = 1;
  int screenWidth = 720, screenHeight = 1280;
  std::string trace;        ///< empty: no trace; "-": standard output
  /// The script's commands (empty with `scripted` false: play until the window closes, or 10 s headless).
  bool scripted = false;
  std::vector<pf::ScriptCommand> commands;
  std::string scriptName = "script";
};

/// Plays the game as the options say. Returns the exit status (0 done, 1 failure).
int runGame(const RunOptions& options);

}  // namespace boltfall
