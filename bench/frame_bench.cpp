// What one frame of play costs on this machine: logic, physics and (with a renderer) drawing, on
// the largest shipped level. The budget is 4 ms of CPU a frame at 60 frames a second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_data_dir.h"
#include "platform/engine.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "puzzle/GameManager.h"
#include "app/game.h"

namespace {

/// The build index of the level with the most pieces, and a data folder of its own.
struct LargestLevel {
  BenchDataDir dir{"boltfall-bench"};
  const std::filesystem::path& data = dir.path;
  int index = 2;
  LargestLevel() {
    int most = -1;
    pf::EngineConfig config;
    config.dataDir = data;
    config.contentDir = boltfall::defaultContentDir();
    config.echoLog = false;
    for (int i = 2;; ++i) {
      pf::Engine engine(config);
      if (!boltfall::prepareGame(engine) || i >= engine.scenes().sceneCount()) break;
      if (!boltfall::enterFirstScene(engine, i) || !GameManager::instance) continue;
      if (GameManager::instance->totalcount > most) {
        most = GameManager::instance->totalcount;
        index = i;
      }
    }
  }
};

/// An engine playing the largest level, its pieces settled on their pins.
std::unique_ptr<pf::Engine> playLargestLevel() {
  static LargestLevel level;
  pf::EngineConfig config;
  config.dataDir = level.data;
  config.contentDir = boltfall::defaultContentDir();
  config.echoLog = false;
  auto engine = std::make_unique<pf::Engine>(config);
  boltfall::startGame(*engine, level.index);
  for (int i = 0; i < 60; ++i) engine->frame();
  return engine;
}

void BM_LevelFrame(benchmark::State& state) {
  auto owned = playLargestLevel();
  pf::Engine& engine = *owned;
  for (auto _ : state) engine.frame();
  state.counters["pieces"] = GameManager::instance ? GameManager::instance->totalcount : 0;
  state.SetLabel("logic and physics of the largest level");
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

/// The whole frame budget: logic, physics and drawing the picture at 720 x 1280 (off screen, the
/// same drawing code as the window; presenting to a display is left out).
void BM_LevelFrameDrawn(benchmark::State& state) {
  auto owned = playLargestLevel();
  pf::Engine& engine = *owned;
  auto renderer = pf::Renderer::createOffscreen(720, 1280, engine.log());
  for (auto _ : state) {
    engine.frame();
    renderer->drawFrame(engine.world(), engine.time());
  }
  state.counters["pieces"] = GameManager::instance ? GameManager::instance->totalcount : 0;
  state.SetLabel("logic, physics and drawing of the largest level");
}
BENCHMARK(BM_LevelFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
