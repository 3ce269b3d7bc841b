// What synthesising the sound bank costs: every clip the OpenAL backend may make on first play.
// The budget for all of them together is well under 0.5 s of CPU.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "art/sounds/sound_recipes.h"
#include "platform/audio/sound_bank.h"

namespace {

const pf::SoundBank& gameBank() {
  static const pf::SoundBank bank = [] {
    pf::SoundBank b;
    boltfall::art::registerSounds(b);
    return b;
  }();
  return bank;
}

void BM_SynthesiseEveryClip(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    seconds = 0;
    for (const pf::ClipInfo& info : gameBank().catalogue()) {
      pf::Clip clip = gameBank().synthesise(info.name);
      seconds += clip.seconds();
      benchmark::DoNotOptimize(clip.samples.data());
    }
  }
  state.counters["sound_s"] = seconds;
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

void synthesiseOne(benchmark::State& state, std::string_view name) {
  if (!gameBank().find(name)) {
    state.SkipWithError("no such clip");
    return;
  }
  state.SetLabel(std::string(name));
  for (auto _ : state) benchmark::DoNotOptimize(gameBank().synthesise(name).samples.data());
}
// An effect and the two music loops, the longest clips, by name.
BENCHMARK_CAPTURE(synthesiseOne, bolt, "bolt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synthesiseOne, music_menu, "music_menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(synthesiseOne, music_level, "music_level")->Unit(benchmark::kMillisecond);

}  // namespace
