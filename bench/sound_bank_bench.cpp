// What synthesising the sound bank costs: every clip the OpenAL backend may make on first play.
// The budget for all of them together is well under 0.5 s of CPU.
#include <benchmark/benchmark.h>

#include "platform/audio/sound_bank.h"

namespace {

void BM_SynthesiseEveryClip(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    seconds = 0;
    for (const pf::ClipInfo& info : pf::SoundBank::catalogue()) {
      pf::Clip clip = pf::SoundBank::synthesise(info.name);
      seconds += clip.seconds();
      benchmark::DoNotOptimize(clip.samples.data());
    }
  }
  state.counters["sound_s"] = seconds;
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

void BM_SynthesiseOneClip(benchmark::State& state) {
  const pf::ClipInfo& info = pf::SoundBank::catalogue()[static_cast<size_t>(state.range(0))];
  state.SetLabel(std::string(info.name));
  for (auto _ : state) benchmark::DoNotOptimize(pf::SoundBank::synthesise(info.name).samples.data());
}
// The first effect and the two music loops, the longest clips.
BENCHMARK(BM_SynthesiseOneClip)->Arg(0)->Arg(34)->Arg(35)->Unit(benchmark::kMillisecond);

}  // namespace
