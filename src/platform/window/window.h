#pragma once
// The desktop window the game is played in. The game draws at its own screen size (720 x 1280 by
// default); the window may be any size and the picture keeps its proportions, with bars on the
// sides that do not fit. Pointer positions are handed to the game in the game's screen pixels.
#include <memory>
#include <string>

#include "platform/math/vec.h"

namespace pf {

class Engine;
class Log;

class Window {
 public:
  /// Opens a resizable window showing a game screen of `gameWidth` x `gameHeight` pixels. Returns
  /// null, having logged why, when there is no display.
  static std::unique_ptr<Window> open(int gameWidth, int gameHeight, const std::string& title, Log& log);
  virtual ~Window() = default;

  /// Handles what happened since the last call: mouse and touch go to the engine's pointer, closing
  /// the window asks the game to quit, leaving and entering the window are the application's focus.
  virtual void pumpEvents(Engine& engine) = 0;
  /// The platform window handle, for the renderer.
  virtual void* nativeHandle() const = 0;

  /// Maps a point in window pixels to the game's screen pixels through the letterbox.
  static Vec2 windowToGame(Vec2 window, Vec2 windowSize, Vec2 gameSize);
};

}  // namespace pf
