#include "app/run_game.h"

#include <fmt/format.h>

#include "platform/engine.h"
#include "platform/harness/runner.h"
#include "platform/prefs/folder_lock.h"
#include "platform/prefs/prefs.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/time/frame_pacer.h"
#include "platform/window/window.h"
#include "app/game.h"

namespace boltfall {

int runGame(const RunOptions& options) {
  pf::EngineConfig config;
  config.headless = options.headless;
  config.dataDir = options.dataDir.empty() ? pf::defaultDataDir() : std::filesystem::path(options.dataDir);
  config.contentDir = options.contentDir.empty() ? defaultContentDir() : std::filesystem::path(options.contentDir);
  config.seed = options.seed;
  config.screenWidth = options.screenWidth;
  config.screenHeight = options.screenHeight;
  config.echoLog = true;
  // Another copy of the game on this folder: say so and leave it alone, before anything is read,
  // written or opened (the trace included).
  std::string busy;
  auto folderLock = pf::DataFolderLock::acquire(config.dataDir, busy);
  if (!folderLock) {
    fmt::print(stderr, "boltfall: {}\n", busy);
    return 1;
  }
  if (!options.trace.empty()) {
    std::string error;
    config.traceSink = pf::fileTraceSink(options.trace, error);
    if (!config.traceSink) {
      fmt::print(stderr, "boltfall: {}\n", error);
      return 1;
    }
  }

  // A window when there is a display; otherwise the game still runs, headless.
  std::unique_ptr<pf::Window> window;
  if (!options.headless) {
    pf::Log probe;
    probe.setEcho(true);
    window = pf::Window::open(options.screenWidth, options.screenHeight, "Boltfall", probe);
    if (!window) config.headless = true;
  }
  pf::Engine engine(std::move(config));
  if (!options.headless && !window) engine.log().warning("no window could be opened: running headless");

  std::unique_ptr<pf::Renderer> renderer;
  if (window) {
    renderer = pf::Renderer::createForWindow(window->nativeHandle(), engine.log());
  } else if (options.render) {
    renderer = pf::Renderer::createOffscreen(options.screenWidth, options.screenHeight, engine.log());
  }
  if ((window || options.render) && !renderer) engine.log().error("nothing can be drawn: no renderer");

  int status = 1;
  if (startGame(engine, options.scene)) {
    pf::ScriptRunner runner(engine, options.scriptName);
    configureRunner(runner);
    pf::FramePacer pacer;
    if (window) {
      // Every frame the window shows what happened and hands over what the player did.
      runner.setFrameHook([&] {
        if (renderer) {
          renderer->drawFrame(engine.world(), engine.time());
          renderer->present();
        }
        pacer.wait();
        window->pumpEvents(engine);
      });
    } else if (renderer) {
      // Headless with --render every frame is drawn off screen, as in a window: what the drawing
      // keeps from frame to frame (the board's plate, sized to where the level starts out) is the
      // same whenever a screenshot is taken.
      runner.setFrameHook([&] { renderer->drawFrame(engine.world(), engine.time()); });
    }
    if (renderer) {
      runner.setScreenshotter([&](const std::string& file, std::string& error) {
        // The picture is drawn when it is asked for: the same drawing of the same state.
        renderer->drawFrame(engine.world(), engine.time());
        if (renderer->saveScreenshot(file)) return true;
        error = fmt::format("cannot write the screenshot '{}'", file);
        return false;
      });
    }
    if (options.scripted) {
      status = runner.run(options.commands);
    } else if (window) {
      // Play until the window is closed or the game quits.
      window->pumpEvents(engine);
      while (!engine.quitRequested()) runner.runFrames(1);
      status = 0;
    } else {
      status = runner.run({{0, "frames", pf::script::Wait{pf::kUnscriptedHeadlessFrames}}});
    }
  }
  // The store persists what the last frames wrote, then the trace closes with the end line:
  // nothing the engine does while shutting down may come after it.
  engine.prefs().endFrame();
  engine.trace().line("end").raw("prefs", engine.prefs().snapshotJson());
  engine.trace().setSink({});
  return status;
}

}  // namespace boltfall
