#pragma once
// Draws a world: everything the main camera sees, then the interface canvas over it, into a
// window or into an off-screen picture (headless --render, tests). Both use the same drawing code
// (our own rasteriser into a 32-bit picture, text by SDL_ttf); only where the pixels go differs:
// a window gets the finished picture at present(). What each mesh and picture looks like is up to
// the painters the game registered (painters.h).
//
// Cost: the backdrop is drawn once and kept while it stays put; every mesh and interface picture
// that stood still since the last frame is laid from a picture kept of it, so a still frame costs
// little more than copying those pictures (bench/render_bench.cpp and bench/story_bench.cpp
// measure what the game draws).
#include <filesystem>
#include <cstdint>
#include <memory>
#include <vector>

namespace pf {

class FrameDrawer;
class Log;
class Painters;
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
  /// `time` is the frame's clock: its scaled time moves the few drawings that move by themselves
  /// (particles keep their own). What each thing looks like is up to the running engine's
  /// painters (nothing but the interface's plain boxes and text when no engine runs).
  void drawFrame(World& world, const Time& time);
  /// Writes the last drawn frame as a PNG (any time until the next drawFrame); false, logged,
  /// on failure.
  bool saveScreenshot(const std::filesystem::path& file);
  /// Shows the drawn frame in the window; nothing for an off-screen picture.
  void present();

  /// The last drawn frame, row by row from the top-left, each pixel 0xAARRGGBB (opaque).
  std::vector<std::uint32_t> readPixels() const;
  /// Output size in pixels.
  int width() const;
  int height() const;

 private:
  Renderer(std::unique_ptr<Surface> surface, Log& log);
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<FrameDrawer> drawer_;
};

}  // namespace pf
