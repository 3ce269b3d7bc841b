#pragma once
// Draws the game: the board and everything on it as the main camera sees it, then the interface
// canvas over it, into a window or into an off-screen picture (headless --render, tests). Both
// use the same drawing code (our own rasteriser into a 32-bit picture, text by SDL_ttf); only
// where the pixels go differs: a window gets the finished picture at present().
//
// Cost: the board, its holes and the table are drawn once and kept while they stay put; every
// piece, bolt, key, lock, coin and interface picture that stood still since the last frame is
// laid from a picture kept of it. A still board of 30 pieces and 40 bolts takes about 1 ms at
// 720 x 1280, one with everything moving about 4.5 ms (bench/render_bench.cpp). A story stage
// (sky, ground, cage, the ape and a dozen characters) takes under 1 ms standing still, about
// 3.5 ms with its characters moving, and about 7 ms while the camera flies and nothing can be
// kept (bench/story_bench.cpp).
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
