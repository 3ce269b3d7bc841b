// Sounds of the board and the level: bolts, pieces, keys, coins, the countdown.
#include <cmath>

#include "art/sounds/sound_recipes.h"

namespace boltfall::art::recipes {

using namespace synth;

void bolt(Samples& s) {
  // A screw turning in its thread: a ratchet of small metallic clicks, each a little higher, the
  // pawl alternating strong and weak.
  for (int i = 0; i < 7; ++i) {
    double t = 0.004 + i * 0.05;
    double up = 1 + 0.025 * i;
    double amp = (i % 2 == 0 ? 1.0 : 0.65) * (0.8 + 0.2 * i / 6.0);
    strike(s, t, amp, {{2900 * up, 1, 0.010}, {4350 * up, 0.6, 0.007}, {6100 * up, 0.3, 0.005}}, 0.8, 11 + i);
  }
  // The thread's body under the clicks.
  add(s, Tone{.start = 0.004, .length = 0.36, .freq = {{0, 520}, {1, 610}}, .amp = 0.08, .wave = Wave::Triangle,
              .env = {.attack = 0.02, .decay = 0.2, .release = 0.05}});
}

void fill(Samples& s) {
  // A piece seated solidly: a low thunk, then a short metallic ring.
  add(s, Tone{.start = 0.002, .length = 0.28, .freq = {{0, 150}, {1, 70}}, .amp = 1,
              .env = {.attack = 0.002, .decay = 0.07, .release = 0.05}});
  add(s, NoiseBand{.start = 0.002, .length = 0.06, .cutoff = 900, .q = 0.7, .filter = Filter::Lowpass, .amp = 0.7,
                   .env = {.attack = 0.001, .decay = 0.015, .release = 0.01}, .seed = 5});
  strike(s, 0.008, 0.35, {{1180, 1, 0.10}, {2710, 0.6, 0.07}, {4120, 0.3, 0.05}}, 0.2, 6);
}

void confetti(Samples& s) {
  // A bright pop, then sparkles falling away.
  add(s, NoiseBand{.start = 0.002, .length = 0.05, .cutoff = 1600, .q = 0.8, .amp = 1,
                   .env = {.attack = 0.001, .decay = 0.012, .release = 0.01}, .seed = 21});
  add(s, Tone{.start = 0.002, .length = 0.07, .freq = {{0, 420}, {1, 150}}, .amp = 0.5,
              .env = {.attack = 0.001, .decay = 0.02, .release = 0.02}});
  Noise rnd(22);
  const int sparkle[] = {96, 98, 100, 103, 105, 108};  // C major pentatonic, high
  for (int i = 0; i < 12; ++i) {
    double t = 0.06 + i * 0.06 + rnd.range(0, 0.03);
    int n = sparkle[static_cast<int>(rnd.unit() * 6) % 6];
    add(s, Tone{.start = t, .length = 0.12, .freq = note(n), .amp = 0.3 * (1 - i / 14.0),
                .env = {.attack = 0.002, .decay = 0.035, .release = 0.03}, .fmRatio = 3.5, .fmIndex = 0.6,
                .fmDecay = 0.03});
  }
}

void woodDrop(Samples& s) {
  // A hollow wooden knock with two small bounces.
  const double bounces[][2] = {{0.002, 1}, {0.13, 0.45}, {0.22, 0.18}};
  int seed = 30;
  for (auto [t, amp] : bounces)
    strike(s, t, amp, {{190, 1, 0.07}, {470, 0.6, 0.045}, {890, 0.35, 0.03}, {1600, 0.15, 0.02}}, 0.5, ++seed);
}

void key(Samples& s) {
  // A small jingle: a few thin metal pieces touching.
  Noise rnd(40);
  for (int i = 0; i < 6; ++i) {
    double t = 0.002 + i * 0.055 + rnd.range(0, 0.02);
    double f = rnd.range(2200, 3600);
    strike(s, t, rnd.range(0.5, 1), {{f, 1, 0.08}, {f * 2.76, 0.5, 0.05}, {f * 5.4, 0.25, 0.03}}, 0.3, 41 + i);
  }
}

void lock(Samples& s) {
  // A latch: a light click, then the clack of the bolt going home.
  strike(s, 0.002, 0.6, {{1700, 1, 0.02}, {3100, 0.6, 0.015}, {900, 0.5, 0.03}}, 0.8, 50);
  strike(s, 0.07, 1, {{1200, 1, 0.03}, {2300, 0.6, 0.02}, {600, 0.6, 0.04}}, 0.9, 51);
}

void refused(Samples& s) {
  // A dull double knock, low and short: the bolt will not turn.
  strike(s, 0.002, 0.9, {{220, 1, 0.05}, {410, 0.5, 0.03}}, 0.5, 52);
  strike(s, 0.09, 0.7, {{196, 1, 0.05}, {370, 0.4, 0.03}}, 0.5, 53);
}

void coin(Samples& s) {
  // A short high ding.
  add(s, Tone{.start = 0.001, .length = 0.49, .freq = note(95), .amp = 1,
              .env = {.attack = 0.002, .decay = 0.12, .release = 0.05}, .fmRatio = 3.5, .fmIndex = 1.2,
              .fmDecay = 0.03});
  add(s, Tone{.start = 0.001, .length = 0.3, .freq = note(107), .amp = 0.25,
              .env = {.attack = 0.002, .decay = 0.05, .release = 0.05}});
}

void collectCoin(Samples& s) {
  // Two notes a fourth apart, the second ringing on.
  add(s, Tone{.start = 0.001, .length = 0.2, .freq = note(83), .amp = 0.8,
              .env = {.attack = 0.002, .decay = 0.08, .release = 0.04}, .fmRatio = 2, .fmIndex = 0.8, .fmDecay = 0.05});
  add(s, Tone{.start = 0.08, .length = 0.61, .freq = note(88), .amp = 1,
              .env = {.attack = 0.002, .decay = 0.18, .release = 0.08}, .fmRatio = 2, .fmIndex = 0.8, .fmDecay = 0.05});
}

void win(Samples& s) {
  // A happy fanfare: C major arpeggio up, then the chord held with a little shimmer.
  const int arp[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    double t = 0.002 + i * 0.12;
    bool last = i == 3;
    double len = last ? 1.59 - t : 0.3;
    add(s, Tone{.start = t, .length = len, .freq = note(arp[i]), .amp = 0.5, .wave = Wave::Triangle,
                .env = {.attack = 0.01, .decay = last ? 0.6 : 0.15, .release = 0.1}, .vibratoHz = 5.5,
                .vibratoDepth = last ? 0.004 : 0});
    add(s, Tone{.start = t, .length = len, .freq = note(arp[i]), .amp = 0.4,
                .env = {.attack = 0.01, .decay = last ? 0.6 : 0.15, .release = 0.1}, .fmRatio = 1, .fmIndex = 1.5,
                .fmDecay = 0.2});
  }
  for (int n : {64, 67}) {
    add(s, Tone{.start = 0.362, .length = 1.22, .freq = note(n), .amp = 0.3,
                .env = {.attack = 0.03, .decay = 0.6, .release = 0.15}, .fmRatio = 1, .fmIndex = 0.8, .fmDecay = 0.3});
  }
  Noise rnd(60);
  for (int i = 0; i < 8; ++i) {
    add(s, Tone{.start = 0.4 + i * 0.1 + rnd.range(0, 0.04), .length = 0.15, .freq = note(96 + 2 * (i % 4)),
                .amp = 0.12, .env = {.attack = 0.002, .decay = 0.04, .release = 0.04}});
  }
}

void booster(Samples& s) {
  // A rising whoosh with a soft tone climbing under it.
  add(s, NoiseBand{.start = 0, .length = 0.9, .cutoff = {{0, 300}, {0.75, 4000}, {1, 5000}}, .q = 1.5,
                   .amp = 1, .env = {.attack = 0.55, .decay = 0, .release = 0.3}, .seed = 70});
  add(s, Tone{.start = 0, .length = 0.9, .freq = {{0, 220}, {1, 880}}, .amp = 0.25,
              .env = {.attack = 0.5, .decay = 0, .release = 0.3}, .tremoloHz = 18, .tremoloDepth = 0.3});
}

namespace {

void tick(Samples& s, double t, double f, double amp, std::uint32_t seed) {
  strike(s, t, amp, {{f, 1, 0.012}, {f * 1.58, 0.4, 0.008}, {f * 0.5, 0.3, 0.02}}, 0.5, seed);
}

}  // namespace

void lessTime(Samples& s) {
  // Tick-tock, one second (it loops while time runs short).
  tick(s, 0.003, 2600, 1, 80);
  tick(s, 0.5, 1600, 0.9, 81);
}

void timeUp(Samples& s) {
  // A buzzer: two low, slightly beating square tones, softened, in two pulses.
  for (double t : {0.0, 0.5}) {
    for (double f : {146.8, 148.3}) {
      add(s, Tone{.start = t, .length = 0.44, .freq = f, .amp = 0.5, .wave = Wave::Square,
                  .env = {.attack = 0.01, .decay = 0, .release = 0.06}, .lowpass = 1800});
    }
  }
}

void normalTime(Samples& s) {
  // A soft tick, one second.
  tick(s, 0.003, 1900, 0.6, 90);
}

void door(Samples& s) {
  // A creak: the hinge sticks and slips, each slip exciting the door's wooden resonances; the
  // slips speed up and slow down as the door swings.
  Noise rnd(100);
  double t = 0.01;
  while (t < 1.05) {
    double u = t / 1.05;
    double rate = 25 + 45 * std::sin(3.14159 * u);  // slips a second
    double amp = 0.4 + 0.6 * std::sin(3.14159 * u);
    strike(s, t, amp, {{320, 1, 0.02}, {780, 0.6, 0.015}, {1450, 0.4, 0.01}, {2300, 0.2, 0.008}}, 0.1,
           static_cast<std::uint32_t>(101 + t * 1000));
    t += (1 + rnd.range(-0.15, 0.15)) / rate;
  }
}

void chain(Samples& s) {
  // A rattle of links: many small clinks, thinning out.
  Noise rnd(110);
  double t = 0.002;
  for (int i = 0; i < 26 && t < 0.7; ++i) {
    double f = rnd.range(2500, 5000);
    strike(s, t, rnd.range(0.3, 1), {{f, 1, 0.02}, {f * 2.3, 0.5, 0.012}, {f * 3.9, 0.3, 0.008}}, 0.4, 111 + i);
    t += 0.012 + 0.03 * (i / 26.0) + rnd.range(0, 0.015);
  }
}

void punch(Samples& s) {
  // A dull thud with a little slap on top.
  add(s, Tone{.start = 0.002, .length = 0.3, .freq = {{0, 110}, {1, 45}}, .amp = 1,
              .env = {.attack = 0.002, .decay = 0.08, .release = 0.05}});
  add(s, NoiseBand{.start = 0.002, .length = 0.06, .cutoff = 600, .q = 0.7, .filter = Filter::Lowpass, .amp = 0.7,
                   .env = {.attack = 0.001, .decay = 0.02, .release = 0.01}, .seed = 120});
  add(s, NoiseBand{.start = 0.002, .length = 0.008, .cutoff = 2000, .q = 0.8, .amp = 0.2,
                   .env = {.attack = 0.0005, .decay = 0.002, .release = 0.002}, .seed = 121});
}

void hit(Samples& s, int which) {
  switch (which) {
    case 0:  // a body blow
      add(s, Tone{.start = 0.002, .length = 0.28, .freq = {{0, 95}, {1, 50}}, .amp = 1,
                  .env = {.attack = 0.002, .decay = 0.07, .release = 0.05}});
      add(s, NoiseBand{.start = 0.002, .length = 0.05, .cutoff = 800, .filter = Filter::Lowpass, .amp = 0.6,
                       .env = {.attack = 0.001, .decay = 0.015, .release = 0.01}, .seed = 130});
      break;
    case 1:  // a slap
      add(s, NoiseBand{.start = 0.002, .length = 0.06, .cutoff = 1800, .q = 0.8, .amp = 1,
                       .env = {.attack = 0.0005, .decay = 0.012, .release = 0.01}, .seed = 131});
      add(s, Tone{.start = 0.002, .length = 0.12, .freq = {{0, 150}, {1, 80}}, .amp = 0.5,
                  .env = {.attack = 0.001, .decay = 0.03, .release = 0.03}});
      break;
    case 2:  // a wooden thock
      strike(s, 0.002, 1, {{320, 1, 0.05}, {820, 0.5, 0.03}, {1500, 0.3, 0.02}}, 0.5, 132);
      break;
    case 3:  // a metal clank
      strike(s, 0.002, 1, {{620, 1, 0.12}, {1480, 0.6, 0.08}, {2570, 0.4, 0.06}}, 0.6, 133);
      break;
    case 4:  // a low boom
      add(s, Tone{.start = 0.002, .length = 0.34, .freq = {{0, 70}, {1, 40}}, .amp = 1,
                  .env = {.attack = 0.003, .decay = 0.12, .release = 0.06}});
      add(s, NoiseBand{.start = 0.002, .length = 0.1, .cutoff = 300, .filter = Filter::Lowpass, .amp = 0.8,
                       .env = {.attack = 0.002, .decay = 0.03, .release = 0.02}, .seed = 134});
      break;
    default:  // a cartoon bonk
      add(s, Tone{.start = 0.002, .length = 0.14, .freq = {{0, 600}, {1, 200}}, .amp = 0.8,
                  .env = {.attack = 0.001, .decay = 0.05, .release = 0.03}});
      strike(s, 0.002, 0.5, {{900, 1, 0.04}, {2100, 0.4, 0.025}}, 0.3, 135);
      break;
  }
}

}  // namespace boltfall::art::recipes
