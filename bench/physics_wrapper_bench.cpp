// The board physics service against the simulation library alone, stepping the same bodies: a
// shipped board's pieces, pins and catch zone, copied body for body into a world of the library's
// own (pf::BareBoardCopy), which keeps the game's collision rule and nothing else. Each iteration steps both once, each
// timed on its own; the counters give both times and their ratio, from the same run.
//
// Cases: the board at rest (everything asleep: what the service adds is all there is), settling
// (the first second after the level starts), swinging (every other bolt pulled), falling (every
// bolt pulled).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_levels.h"
#include "platform/physics2d/bare_board_copy.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace {

constexpr float kStep = 0.02f;  // the engine's fixed physics step

enum Case { Rest, Settling, Swinging, Falling };

void BM_WrapperOverRaw(benchmark::State& state) {
  const Case what = static_cast<Case>(state.range(0));
  const auto boards = bench::largestBoards(1);
  if (boards.empty()) {
    state.SkipWithError("no board");
    return;
  }
  bench::PlayedLevel level(boards[0].buildIndex);
  pf::Engine& engine = *level.engine;
  // The level as the player first sees it; at rest after a few seconds of play.
  engine.frame();
  if (what != Settling)
    for (int i = 0; i < 60 * 6; ++i) engine.frame();
  if (what == Swinging || what == Falling) {
    int n = 0;
    for (pf::Object* o : engine.world().objects())
      if (o->name().starts_with("Plug") && (what == Falling || n++ % 2 == 0)) o->setActive(false);
    engine.physics2d().step(kStep);  // the pulled pins leave the simulation
  }
  pf::Physics2D& wrapper = engine.physics2d();
  pf::BareBoardCopy raw(wrapper);
  // Steps go in batches between clock readings, so that reading the clock does not count.
  const int batch = static_cast<int>(state.range(1));
  double wrapped = 0, bare = 0;
  for (auto _ : state) {
    double t0 = bench::threadSeconds();
    for (int i = 0; i < batch; ++i) wrapper.step(kStep);
    double t1 = bench::threadSeconds();
    for (int i = 0; i < batch; ++i) raw.step(kStep);
    double t2 = bench::threadSeconds();
    wrapped += t1 - t0;
    bare += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations()) * batch;
  state.counters["wrapper_us"] = wrapped / n * 1e6;
  state.counters["raw_us"] = bare / n * 1e6;
  state.counters["ratio"] = bare > 0 ? wrapped / bare : 0;
  state.counters["bodies"] = static_cast<double>(wrapper.bodyCount());
  state.counters["awake"] = raw.awakeCount();
  static const char* names[] = {"at rest", "settling", "swinging", "falling"};
  state.SetLabel(std::string("level ") + std::to_string(boards[0].number) + ", " + names[what]);
}

}  // namespace

// Arguments: the case, and the steps of a batch. The moving cases play 100 steps (two seconds).
BENCHMARK(BM_WrapperOverRaw)->Args({Rest, 100})->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapperOverRaw)
    ->Args({Settling, 10})
    ->Args({Swinging, 10})
    ->Args({Falling, 10})
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);
