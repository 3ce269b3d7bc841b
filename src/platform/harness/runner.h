#pragma once
// Plays a parsed script against a running engine: each command acts between frames, and the
// waiting commands run the frames.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/harness/script.h"

namespace pf {

class Engine;
class Object;

/// Frames a headless run without a script lasts: 10 seconds at 60 frames a second.
inline constexpr std::int64_t kUnscriptedHeadlessFrames = 600;

class ScriptRunner {
 public:
  /// The engine is borrowed and must outlive the runner. `sourceName` names the script in
  /// failure messages ("<source>:<line>: ...").
  explicit ScriptRunner(Engine& engine, std::string sourceName = "script");

  /// Runs the commands in order. Returns 0 when the script ran to its end, reached `quit` or the
  /// game asked to quit; 1 on any other failure, whose message is logged as an error and kept
  /// in error(). A tap takes two frames (press, then release).
  int run(const std::vector<ScriptCommand>& commands);

  /// Why the last run() returned 1; empty otherwise.
  const std::string& error() const { return error_; }

 private:
  /// Runs up to `frames` frames; false when the game asked to quit on the way.
  bool runFrames(std::int64_t frames);
  /// Press on one frame, release on the next; false when the game asked to quit.
  bool tapAt(Vec2 screen);
  /// The screen pixel a tap on `object` lands on; false (with error_ set) when there is none.
  bool screenPointOf(const ScriptCommand& command, const Object& object, Vec2& out);
  /// Records and logs a failure of `command`; returns 1, the exit status.
  int fail(const ScriptCommand& command, const std::string& message);
  /// A command whose capability is not in this build (the parser normally refuses it first).
  bool refuse(const ScriptCommand& command);

  Engine& engine_;
  std::string sourceName_;
  std::string error_;
};

}  // namespace pf
