#pragma once
// Plays a parsed script against a running engine: each command acts between frames, and the
// waiting commands run the frames.
#include <cstdint>
#include <functional>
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

  /// Plays the current scene's stored solution for `play-solution`: returns false with `error`
  /// set when it cannot. The game provides it; without one the command fails.
  using SolutionPlayer = std::function<bool(ScriptRunner& runner, std::string& error)>;
  void setSolutionPlayer(SolutionPlayer player) { solutionPlayer_ = std::move(player); }

  /// Called after every frame the runner runs (the window draws and takes its events there).
  using FrameHook = std::function<void()>;
  void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
  /// Writes the current frame as a PNG for `screenshot`; false with `error` set when it cannot.
  /// Without one (headless without --render) the command fails.
  using Screenshotter = std::function<bool(const std::string& file, std::string& error)>;
  void setScreenshotter(Screenshotter shooter) { screenshotter_ = std::move(shooter); }

  // The primitives a solution player drives the game with.
  /// Runs up to `frames` frames; false when the game asked to quit on the way.
  bool runFrames(std::int64_t frames);
  /// Press on one frame, release on the next; false when the game asked to quit.
  bool tapAt(Vec2 screen);
  /// Presses at `from` on one frame, moves in a straight line to `to` over `seconds` (one step a
  /// frame, at least one), and releases on the next frame; false when the game asked to quit.
  bool drag(Vec2 from, Vec2 to, double seconds);
  /// Taps the first active object of that name, as `tap-object` does. False with `error` set
  /// when there is no such object or it cannot be aimed at.
  bool tapObject(const std::string& name, std::string& error);

 private:
  /// The screen pixel a tap on `object` lands on; false (with `why` set) when there is none.
  static bool screenPointOf(const Object& object, Vec2& out, std::string& why);
  /// Records and logs a failure of `command`; returns 1, the exit status.
  int fail(const ScriptCommand& command, const std::string& message);
  /// A command whose capability is not in this build (the parser normally refuses it first).
  bool refuse(const ScriptCommand& command);

  Engine& engine_;
  std::string sourceName_;
  std::string error_;
  SolutionPlayer solutionPlayer_;
  FrameHook frameHook_;
  Screenshotter screenshotter_;
};

}  // namespace pf
