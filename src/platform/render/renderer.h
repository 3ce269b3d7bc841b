#pragma once
// Draws the game: the board and everything on it as the main camera sees it, then the interface
// canvas over it, into a window or into an off-screen picture (headless --render, tests). Both
// use the same drawing code; only where the pixels go differs.
#include <filesystem>
#include <memory>

namespace pf {

class FrameDrawer;
class Log;
class Surface;
class Time;
class World;

class Renderer {
 public:
  /// Draws into its own off-screen picture of `width` x `height` pixels. Null, logged, when the
  /// picture cannot be made (no memory, or a size under 1).
  static std::unique_ptr<Renderer> createOffscreen(int width, int height, Log& log);
  /// Draws into the window `sdlWindow` (an SDL_Window*, borrowed): the renderer makes the
  /// window's drawing context and must be destroyed before the window. Null, logged, on failure.
  static std::unique_ptr<Renderer> createForWindow(void* sdlWindow, Log& log);
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws one frame of `world` (the running engine's world, seen through its main camera, on a
  /// screen of the engine's size): everything the camera sees from far to near, then the
  /// interface canvas. The picture is letterboxed into the output keeping the proportions.
  /// `time` is the frame's clock.
  void drawFrame(World& world, const Time& time);
  /// Writes the last drawn frame as a PNG (for a window: call it before present()); false,
  /// logged, on failure.
  bool saveScreenshot(const std::filesystem::path& file);
  /// Shows the drawn frame in the window; nothing for an off-screen picture.
  void present();

  /// Output size in pixels.
  int width() const;
  int height() const;
  /// Number of times geometry was cut up for pieces so far (stays put while pieces only move).
  int pieceGeometryBuilds() const;

 private:
  Renderer(std::unique_ptr<Surface> surface, Log& log);
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<FrameDrawer> drawer_;
  Log& log_;
};

}  // namespace pf
