// How much faster than real time the game plays without a window.
//
// BM_CheckLevels: `check-levels --replay-only` over every shipped level, as the binary runs it:
// each level is checked in a copy of this process (one copy at a time), which leaves the level
// alone for its idle check and then plays its stored solution with real taps to its win. The
// solver's proofs are not run: they are searches, not play. The counter `x_real_time` is the game
// seconds of the solutions (the sum of every level's "won at S s") per CPU second of every process
// that did the work: this one and all its copies, user and system time (the system time of making
// the copies and of the pages they write counts too). The idle checks' game seconds are not
// counted as played, so the figure is a lower bound; `x_with_idle` counts them as well.
// `x_wall` is the same game seconds per wall second.
//
// BM_HeadlessWait: two minutes of frames on a story level's board with no input, in this thread;
// `x_real_time` is game seconds per second of this thread's CPU.
//
// The goal for both is at least 500.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <string>

#include "bench_levels.h"
#include "app/check_levels.h"

namespace {

/// CPU seconds (user and system) of this process, or of its ended and waited-for copies.
double rusageSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

double processAndCopiesSeconds() { return rusageSeconds(RUSAGE_SELF) + rusageSeconds(RUSAGE_CHILDREN); }

/// Game seconds the check played: the sum of the "won at S s" of every level.
double playedSeconds(const std::string& report) {
  static const std::regex won("won at ([0-9.]+) s");
  double total = 0;
  for (auto it = std::sregex_iterator(report.begin(), report.end(), won); it != std::sregex_iterator(); ++it)
    total += std::stod((*it)[1].str());
  return total;
}

/// Levels that passed: one "ok" line each.
std::size_t levelsChecked(const std::string& report) {
  std::size_t count = 0;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("ok    ", 0) == 0) ++count;
  return count;
}

/// Game seconds each level is left alone before its solution is played (check-levels' idle check).
constexpr double kIdleSeconds = 10;

void BM_CheckLevels(benchmark::State& state) {
  boltfall::ProofRules rules;
  rules.replayOnly = true;
  double game = 0, idle = 0, cpu = 0, wall = 0;
  for (auto _ : state) {
    std::ostringstream out;
    const double start = processAndCopiesSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    const int status = boltfall::checkLevels(boltfall::defaultContentDir(), out, rules, 1);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    cpu += processAndCopiesSeconds() - start;
    if (status != 0) {
      state.SkipWithError("a level failed its check");
      return;
    }
    game += playedSeconds(out.str());
    idle += kIdleSeconds * static_cast<double>(levelsChecked(out.str()));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_s"] = game / n;
  state.counters["cpu_s"] = cpu / n;
  state.counters["x_real_time"] = cpu > 0 ? game / cpu : 0;
  state.counters["x_with_idle"] = cpu > 0 ? (game + idle) / cpu : 0;
  state.counters["x_wall"] = wall > 0 ? game / wall : 0;
}
BENCHMARK(BM_CheckLevels)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
