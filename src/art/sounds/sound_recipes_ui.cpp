#include "art/sounds/sound_recipes.h"

namespace boltfall::art::recipes {

using namespace synth;

void click(Samples& s) {
  // A soft button press: a rounded pop that drops in pitch, with a dry tick on top.
  add(s, Tone{.start = 0.001, .length = 0.09, .freq = {{0, 900}, {1, 420}}, .amp = 1,
              .env = {.attack = 0.001, .decay = 0.025, .release = 0.02}});
  strike(s, 0.001, 0.3, {{3200, 1, 0.006}, {5200, 0.5, 0.004}}, 0.4, 90);
}

void playButton(Samples& s) {
  // The play button: the pop, then two bright notes going up, the second ringing on.
  click(s);
  add(s, Tone{.start = 0.04, .length = 0.14, .freq = note(79), .amp = 0.6,
              .env = {.attack = 0.002, .decay = 0.06, .release = 0.03}, .fmRatio = 2, .fmIndex = 0.6, .fmDecay = 0.04});
  add(s, Tone{.start = 0.11, .length = 0.34, .freq = note(86), .amp = 0.7,
              .env = {.attack = 0.002, .decay = 0.12, .release = 0.08}, .fmRatio = 2, .fmIndex = 0.6, .fmDecay = 0.05});
}

}  // namespace boltfall::art::recipes
