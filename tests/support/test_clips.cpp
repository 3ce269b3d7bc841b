/*
 * Adds nine clips to the sound bank it is given. They share one sample recipe and differ in name,
 * length and looping.
 */
#include "support/test_clips.h"

#include <cmath>
#include <cstddef>

#include "platform/audio/sound_bank.h"

namespace testing_support {
namespace {

// Overwrites a buffer that is already sized: sample i is the sine at i / 44100 s, so one cycle
// takes about 100 samples.
void toneRecipe(pf::synth::Samples& s) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(std::sin(2 * 3.14159265 * 440 * i / 44100.0));
}

}  // namespace

void registerTestClips(pf::SoundBank& bank) {
  struct Made {
    const char* name;
    double seconds;
    bool loops;
  };
  for (const Made& c : {Made{"tone", 0.40, false}, Made{"tick", 0.10, false}, Made{"chime", 0.50, false},
                        Made{"knock", 0.35, false}, Made{"jingle", 0.60, false}, Made{"clack", 0.30, false},
                        Made{"siren", 1.60, false}, Made{"loop-a", 4 * 4 * 60.0 / 90, true},
                        Made{"loop-b", 4 * 4 * 60.0 / 100, true}})
    bank.add({c.name, c.seconds, c.loops}, toneRecipe);
}

}  // namespace testing_support
