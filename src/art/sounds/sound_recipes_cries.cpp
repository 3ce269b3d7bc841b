// Cries of the story levels' characters: voiced sources through formants, cartoonish and soft
// rather than realistic.
#include "art/sounds/sound_recipes.h"

namespace boltfall::art::recipes {

using namespace synth;

void cheetah(Samples& s) {
  // A low growl: a rough, breathy voice that swells and fades.
  add(s, Voice{.start = 0.002, .length = 0.99, .pitch = {{0, 70}, {0.4, 86}, {1, 62}}, .wave = Wave::Saw,
               .formants = {{.freq = {{0, 450}, {0.5, 600}, {1, 420}}, .q = 2, .gain = 1},
                            {.freq = 1100, .q = 3, .gain = 0.5}},
               .breath = 0.3, .amp = 1, .env = {.attack = 0.08, .decay = 0, .release = 0.3}, .tremoloHz = 28,
               .tremoloDepth = 0.7, .seed = 200});
}

void elephant(Samples& s) {
  // A trumpet call: a bright rising-falling blare with vibrato.
  add(s, Voice{.start = 0.002, .length = 1.09, .pitch = {{0, 420}, {0.25, 620}, {0.7, 560}, {1, 470}},
               .wave = Wave::Saw,
               .formants = {{.freq = 900, .q = 2, .gain = 1}, {.freq = 1800, .q = 3, .gain = 0.7},
                            {.freq = 3000, .q = 4, .gain = 0.25}},
               .breath = 0.15, .amp = 1, .env = {.attack = 0.06, .decay = 0, .release = 0.3}, .vibratoHz = 7,
               .vibratoDepth = 0.03, .seed = 210});
}

void pig(Samples& s) {
  // Oink, oink: two short nasal grunts.
  for (double t : {0.002, 0.3}) {
    add(s, Voice{.start = t, .length = 0.22, .pitch = {{0, 180}, {0.35, 260}, {1, 160}}, .wave = Wave::Square,
                 .formants = {{.freq = 400, .q = 3, .gain = 1}, {.freq = 1100, .q = 4, .gain = 0.4}},
                 .breath = 0.2, .amp = 1, .env = {.attack = 0.015, .decay = 0.15, .release = 0.06}, .tremoloHz = 40,
                 .tremoloDepth = 0.5, .seed = 220});
  }
}

void birds(Samples& s) {
  // A few chirps from two birds: quick whistled sweeps up and down.
  Noise rnd(230);
  double t = 0.002;
  for (int i = 0; i < 8 && t < 1.05; ++i) {
    bool high = i % 3 != 1;
    double a = high ? rnd.range(3200, 3800) : rnd.range(2300, 2700);
    double b = high ? a * 1.35 : a * 0.75;
    add(s, Tone{.start = t, .length = 0.07, .freq = {{0, a}, {0.6, b}, {1, a}}, .amp = high ? 0.8 : 1,
                .env = {.attack = 0.006, .decay = 0, .release = 0.03}, .vibratoHz = 30, .vibratoDepth = 0.03});
    t += rnd.range(0.08, 0.16);
  }
}

void cats(Samples& s) {
  // Meow: the pitch rises and falls while the mouth opens ("mi-aa") and closes ("ow").
  add(s, Voice{.start = 0.002, .length = 0.88, .pitch = {{0, 480}, {0.35, 720}, {1, 500}}, .wave = Wave::Saw,
               .formants = {{.freq = {{0, 400}, {0.4, 950}, {1, 500}}, .q = 4, .gain = 1},
                            {.freq = {{0, 2300}, {0.4, 1600}, {1, 900}}, .q = 5, .gain = 0.6}},
               .breath = 0.1, .amp = 1, .env = {.attack = 0.05, .decay = 0, .release = 0.3}, .vibratoHz = 6,
               .vibratoDepth = 0.01, .seed = 240});
}

void dogs(Samples& s) {
  // Woof woof: two short, breathy barks.
  for (double t : {0.002, 0.34}) {
    add(s, Voice{.start = t, .length = 0.17, .pitch = {{0, 320}, {0.3, 420}, {1, 250}}, .wave = Wave::Saw,
                 .formants = {{.freq = {{0, 700}, {0.3, 950}, {1, 600}}, .q = 2, .gain = 1},
                              {.freq = 1600, .q = 3, .gain = 0.6}},
                 .breath = 0.5, .amp = 1, .env = {.attack = 0.008, .decay = 0.08, .release = 0.05}, .tremoloHz = 55,
                 .tremoloDepth = 0.3, .seed = 250});
  }
}

void flamingo(Samples& s) {
  // Two nasal honks.
  const double honks[][2] = {{0.002, 0.22}, {0.32, 0.26}};
  for (auto [t, len] : honks) {
    add(s, Voice{.start = t, .length = len, .pitch = {{0, 380}, {0.3, 430}, {1, 360}}, .wave = Wave::Square,
                 .formants = {{.freq = 1000, .q = 4, .gain = 1}, {.freq = 2200, .q = 5, .gain = 0.5}},
                 .breath = 0.1, .amp = 1, .env = {.attack = 0.02, .decay = 0.2, .release = 0.06}, .seed = 260});
  }
}

void rabbit(Samples& s) {
  // Two tiny squeaks.
  add(s, Tone{.start = 0.002, .length = 0.12, .freq = {{0, 1900}, {1, 2500}}, .amp = 1,
              .env = {.attack = 0.01, .decay = 0, .release = 0.04}, .vibratoHz = 40, .vibratoDepth = 0.02});
  add(s, Tone{.start = 0.18, .length = 0.15, .freq = {{0, 2100}, {0.5, 2700}, {1, 2300}}, .amp = 0.9,
              .env = {.attack = 0.01, .decay = 0, .release = 0.05}, .vibratoHz = 40, .vibratoDepth = 0.02});
}

void zebra(Samples& s) {
  // A whinny: a high trilling cry falling away.
  add(s, Voice{.start = 0.002, .length = 1.19, .pitch = {{0, 900}, {0.2, 1100}, {1, 500}}, .wave = Wave::Saw,
               .formants = {{.freq = 1000, .q = 3, .gain = 1}, {.freq = 2500, .q = 4, .gain = 0.4}},
               .breath = 0.2, .amp = 1, .env = {.attack = 0.05, .decay = 0, .release = 0.35}, .vibratoHz = 12,
               .vibratoDepth = 0.08, .seed = 270});
}

void police(Samples& s) {
  // A siren wailing up and down twice.
  const Curve wail{{0, 650}, {0.25, 950}, {0.5, 650}, {0.75, 950}, {1, 700}};
  add(s, Tone{.start = 0.002, .length = 1.59, .freq = wail, .amp = 1, .wave = Wave::Triangle,
              .env = {.attack = 0.05, .decay = 0, .release = 0.15}});
  add(s, Tone{.start = 0.002, .length = 1.59, .freq = {{0, 1300}, {0.25, 1900}, {0.5, 1300}, {0.75, 1900}, {1, 1400}},
              .amp = 0.2, .env = {.attack = 0.05, .decay = 0, .release = 0.15}});
}

void kingKong(Samples& s) {
  // A roar: a deep, rough voice opening up, over a rumble.
  add(s, Voice{.start = 0.002, .length = 1.39, .pitch = {{0, 95}, {0.3, 120}, {1, 78}}, .wave = Wave::Saw,
               .formants = {{.freq = {{0, 450}, {0.35, 700}, {1, 400}}, .q = 2, .gain = 1},
                            {.freq = 1100, .q = 3, .gain = 0.5}},
               .breath = 0.4, .amp = 1, .env = {.attack = 0.12, .decay = 0, .release = 0.45}, .vibratoHz = 5,
               .vibratoDepth = 0.04, .tremoloHz = 22, .tremoloDepth = 0.4, .seed = 280});
  add(s, NoiseBand{.start = 0.002, .length = 1.39, .cutoff = 180, .q = 0.7, .filter = Filter::Lowpass, .amp = 1.5,
                   .env = {.attack = 0.15, .decay = 0, .release = 0.5}, .seed = 281});
}

void girl(Samples& s) {
  // A startled cry: a bright vowel sweeping up, then falling back.
  add(s, Voice{.start = 0.002, .length = 0.99, .pitch = {{0, 700}, {0.3, 1150}, {1, 950}}, .wave = Wave::Saw,
               .formants = {{.freq = 1000, .q = 3, .gain = 1}, {.freq = 2600, .q = 4, .gain = 0.5}},
               .breath = 0.1, .amp = 1, .env = {.attack = 0.05, .decay = 0, .release = 0.4}, .vibratoHz = 6,
               .vibratoDepth = 0.03, .seed = 290});
}

}  // namespace boltfall::art::recipes
