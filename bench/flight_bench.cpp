// The worst frames of shipped levels, whole (logic, physics and drawing at 720 x 1280 off screen,
// the window's drawing code; presenting to a display left out), against the budget of 4 ms of
// CPU a frame:
// - every story level while its camera flies from the stage to the board (nothing stands still
//   on screen: the case kept pictures cannot help);
// - the largest ordinary boards with every bolt pulled at once, so every piece falls together.
// Each iteration plays the stretch afresh; the reported time is the median frame, with the 99th
// percentile and the worst frame as counters. Times are CPU of this thread.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_levels.h"
#include "platform/camera/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace {

constexpr int kMostIntroFrames = 60 * 12;  // the longest intro ends well within this

void report(benchmark::State& state, std::vector<double>& all, const std::vector<double>& frames, const char* label) {
  bench::Spread s = bench::spreadOf(frames);
  state.SetIterationTime(s.median);
  all.insert(all.end(), frames.begin(), frames.end());
  bench::Spread total = bench::spreadOf(all);
  state.counters["median_ms"] = total.median * 1e3;
  state.counters["p99_ms"] = total.p99 * 1e3;
  state.counters["worst_ms"] = total.worst * 1e3;
  state.counters["frames"] = static_cast<double>(frames.size());
  state.SetLabel(label);
}

/// A story level from its first frame to the end of the camera's flight to the board; the frames
/// in which the camera moved are timed.
void BM_StoryFlightFrame(benchmark::State& state) {
  const bench::LevelEntry& entry = bench::shippedLevels()[static_cast<std::size_t>(state.range(0))];
  std::vector<double> all;
  const std::string label = "level " + std::to_string(entry.number) + ", camera flying";
  for (auto _ : state) {
    bench::PlayedLevel level(entry.buildIndex);
    auto renderer = pf::Renderer::createOffscreen(720, 1280, level.engine->log());
    if (!level.started || !renderer) {
      state.SkipWithError("the level or the off-screen renderer could not be started");
      return;
    }
    pf::Engine& engine = *level.engine;
    std::vector<double> frames;
    pf::Vec3 last{};
    bool seen = false, flew = false;
    for (int i = 0; i < kMostIntroFrames; ++i) {
      const double start = bench::threadSeconds();
      engine.frame();
      renderer->drawFrame(engine.world(), engine.time());
      const double spent = bench::threadSeconds() - start;
      const pf::Camera* cam = pf::Camera::main();
      const pf::Vec3 at = cam ? cam->gameObject().position() : pf::Vec3{};
      const bool moved = seen && !(at == last);
      last = at;
      seen = cam != nullptr;
      if (moved) {
        frames.push_back(spent);
        flew = true;
      } else if (flew) {
        break;  // arrived at the board
      }
    }
    report(state, all, frames, label.c_str());
  }
}

/// One of the largest ordinary boards settled on its pins; then every bolt goes at once and the
/// frames of the fall (three seconds) are timed.
void BM_BoardFallingFrame(benchmark::State& state) {
  const auto boards = bench::largestBoards(2);
  if (static_cast<std::size_t>(state.range(0)) >= boards.size()) {
    state.SkipWithError("no such board");
    return;
  }
  const bench::LevelEntry& entry = boards[static_cast<std::size_t>(state.range(0))];
  std::vector<double> all;
  const std::string label = "level " + std::to_string(entry.number) + ", " + std::to_string(entry.pieces) +
                            " pieces falling at once";
  for (auto _ : state) {
    bench::PlayedLevel level(entry.buildIndex);
    auto renderer = pf::Renderer::createOffscreen(720, 1280, level.engine->log());
    if (!level.started || !renderer) {
      state.SkipWithError("the level or the off-screen renderer could not be started");
      return;
    }
    pf::Engine& engine = *level.engine;
    for (int i = 0; i < 60; ++i) {
      engine.frame();
      renderer->drawFrame(engine.world(), engine.time());
    }
    for (pf::Object* o : engine.world().objects())
      if (o->name().starts_with("Plug")) o->setActive(false);
    std::vector<double> frames;
    for (int i = 0; i < 180; ++i) {
      const double start = bench::threadSeconds();
      engine.frame();
      renderer->drawFrame(engine.world(), engine.time());
      frames.push_back(bench::threadSeconds() - start);
    }
    report(state, all, frames, label.c_str());
  }
}

void storyLevels(benchmark::internal::Benchmark* b) {
  const auto& levels = bench::shippedLevels();
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i].story) b->Arg(static_cast<int>(i));
}

}  // namespace

BENCHMARK(BM_StoryFlightFrame)->Apply(storyLevels)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFallingFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
