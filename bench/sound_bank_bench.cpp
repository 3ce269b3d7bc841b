// What synthesising the sound bank costs: every clip the OpenAL backend may make on first play.
// The budget for all of them together is well under 0.5 s of CPU.
#include <benchmark/benchmark.h>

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

void BM_SynthesiseOneClip(benchmark::State& state) {
  const pf::ClipInfo info = gameBank().catalogue()[static_cast<size_t>(state.range(0))];
  state.SetLabel(std::string(info.name));
  for (auto _ : state) benchmark::DoNotOptimize(gameBank().synthesise(info.name).samples.data());
}
// The first effect and the two music loops, the longest clips.
BENCHMARK(BM_SynthesiseOneClip)->Arg(0)->Arg(34)->Arg(35)->Unit(benchmark::kMillisecond);

}  // namespace
