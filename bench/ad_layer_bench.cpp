// What the ad layer costs while nothing happens: the network's step and the main-thread
// executor's drain at the start of every frame, and a whole level frame with the ad manager
// initialised and its ads loaded (compare with BM_LevelFrame of frame_bench.cpp, which plays
// the largest level). Idle, the step must stay far below a microsecond: the network's worker is
// not woken when nothing is asked and nothing is due.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_data_dir.h"
#include "platform/ads/mediation_network.h"
#include "platform/engine.h"
#include "platform/timing/main_thread_executor.h"
#include "app/game.h"

namespace {

std::unique_ptr<pf::Engine> levelWithAdsLoaded(const BenchDataDir& dir) {
  pf::EngineConfig config;
  config.dataDir = dir.path;
  config.contentDir = boltfall::defaultContentDir();
  config.echoLog = false;
  auto engine = std::make_unique<pf::Engine>(config);
  boltfall::startGame(*engine, 2);
  // Initialised, the rewarded video loaded (7 s after), and the answers all in.
  for (int i = 0; i < 60 * 9; ++i) engine->frame();
  return engine;
}

void BM_AdLayerIdleStep(benchmark::State& state) {
  BenchDataDir dir{"boltfall-bench-ads"};
  auto engine = levelWithAdsLoaded(dir);
  pf::Ticks now = engine->time().realNowTicks();
  for (auto _ : state) {
    now += pf::kTicksPerFrame60;
    engine->mediation().advance(now);
    engine->mainThread().drain();
  }
}
BENCHMARK(BM_AdLayerIdleStep);

void BM_LevelFrameAdsIdle(benchmark::State& state) {
  BenchDataDir dir{"boltfall-bench-ads"};
  auto engine = levelWithAdsLoaded(dir);
  for (auto _ : state) engine->frame();
}
BENCHMARK(BM_LevelFrameAdsIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
