// How much faster than real time the game plays without a window: `check-levels` over every
// shipped level (each level's solution played with real taps to its win), and a long idle wait on
// a story level's board. The counter `x_real_time` is game seconds per second of this thread's
// CPU; the goal is at least 500.
#include <benchmark/benchmark.h>

#include <regex>
#include <sstream>
#include <string>

#include "bench_levels.h"
#include "app/check_levels.h"

namespace {

/// Game seconds the check played: the sum of the "won at S s" of every level.
double playedSeconds(const std::string& report) {
  static const std::regex won("won at ([0-9.]+) s");
  double total = 0;
  for (auto it = std::sregex_iterator(report.begin(), report.end(), won); it != std::sregex_iterator(); ++it)
    total += std::stod((*it)[1].str());
  return total;
}

void BM_CheckLevels(benchmark::State& state) {
  double game = 0, cpu = 0;
  for (auto _ : state) {
    std::ostringstream out;
    const double start = bench::threadSeconds();
    const int status = boltfall::checkLevels(boltfall::defaultContentDir(), out);
    cpu += bench::threadSeconds() - start;
    if (status != 0) {
      state.SkipWithError("a level failed its check");
      return;
    }
    game += playedSeconds(out.str());
  }
  state.counters["game_s"] = game / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = cpu > 0 ? game / cpu : 0;
}
BENCHMARK(BM_CheckLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Argument: the level number; two minutes of frames on it with no input.
void BM_HeadlessWait(benchmark::State& state) {
  const int number = static_cast<int>(state.range(0));
  constexpr int kFrames = 60 * 120;
  double cpu = 0;
  for (auto _ : state) {
    bench::PlayedLevel level(number + 1);
    if (!level.started) {
      state.SkipWithError("the level could not be started");
      return;
    }
    const double start = bench::threadSeconds();
    for (int i = 0; i < kFrames; ++i) level.engine->frame();
    cpu += bench::threadSeconds() - start;
  }
  state.counters["x_real_time"] = cpu > 0 ? 120.0 * static_cast<double>(state.iterations()) / cpu : 0;
  state.SetLabel("level " + std::to_string(number) + ", 120 s without input");
}
BENCHMARK(BM_HeadlessWait)->Arg(11)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
