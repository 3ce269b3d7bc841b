// The two music loops: gentle chords, a bass, a small melody and soft percussion. Every note is
// written with wrap-around, so tails of the last bar ring over the first and the loop is seamless.
#include <cstdint>

#include "art/sounds/sound_recipes.h"

namespace boltfall::art::recipes {

using namespace synth;

namespace {

struct Note {
  int midi;
  double beat;   // start, in beats from the top of the loop
  double beats;  // length in beats
};

// Places sounds on a beat grid of one loop.
class Score {
 public:
  Score(Samples& s, double bpm) : s_(s), beat_(60.0 / bpm) {}
  double sec(double beat) const { return beat * beat_; }

  void pad(const int (&chord)[3], double bar) {
    for (int n : chord) {
      double len = sec(4) + 0.6;  // overlaps the next chord while it fades
      add(s_, Tone{.start = sec(bar * 4), .length = len, .freq = note(n), .amp = 0.12, .wave = Wave::Triangle,
                   .env = {.attack = 0.3, .decay = 0, .release = 0.8}, .lowpass = 1400},
          true);
    }
  }
  void bass(int midi, double beat, double beats) {
    add(s_, Tone{.start = sec(beat), .length = sec(beats) + 0.05, .freq = note(midi), .amp = 0.35,
                 .wave = Wave::Triangle, .env = {.attack = 0.01, .decay = 0.35, .release = 0.08}, .lowpass = 700},
        true);
  }
  void bell(const Note& n, double amp) {
    add(s_, Tone{.start = sec(n.beat), .length = sec(n.beats) + 0.35, .freq = note(n.midi), .amp = amp,
                 .env = {.attack = 0.004, .decay = 0.45, .release = 0.3}, .fmRatio = 2, .fmIndex = 1.4, .fmDecay = 0.25},
        true);
  }
  void pluck(int midi, double beat, double amp) {
    add(s_, Tone{.start = sec(beat), .length = 0.5, .freq = note(midi), .amp = amp,
                 .env = {.attack = 0.003, .decay = 0.18, .release = 0.1}, .fmRatio = 1, .fmIndex = 1.8, .fmDecay = 0.08},
        true);
  }
  void kick(double beat, double amp) {
    add(s_, Tone{.start = sec(beat), .length = 0.22, .freq = {{0, 95}, {1, 45}}, .amp = amp,
                 .env = {.attack = 0.002, .decay = 0.06, .release = 0.05}},
        true);
  }
  void shaker(double beat, double amp, std::uint32_t seed) {
    add(s_, NoiseBand{.start = sec(beat), .length = 0.05, .cutoff = 7000, .q = 0.7, .filter = Filter::Highpass,
                      .amp = amp, .env = {.attack = 0.004, .decay = 0.012, .release = 0.02}, .seed = seed},
        true);
  }
  void snare(double beat, double amp, std::uint32_t seed) {
    add(s_, NoiseBand{.start = sec(beat), .length = 0.12, .cutoff = 1800, .q = 0.6, .amp = amp,
                      .env = {.attack = 0.002, .decay = 0.04, .release = 0.04}, .seed = seed},
        true);
    add(s_, Tone{.start = sec(beat), .length = 0.08, .freq = {{0, 220}, {1, 160}}, .amp = amp * 0.6,
                 .env = {.attack = 0.002, .decay = 0.025, .release = 0.03}},
        true);
  }

 private:
  Samples& s_;
  double beat_;
};

}  // namespace

void musicMenu(Samples& s) {
  // Four calm bars in C major at 90 beats a minute: C, Am, F, G.
  Score score(s, 90);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}};
  const int roots[4] = {36, 33, 29, 31};
  for (int bar = 0; bar < 4; ++bar) {
    score.pad(chords[bar], bar);
    score.bass(roots[bar] + 12, bar * 4, 2);
    score.bass(roots[bar] + 19, bar * 4 + 2, 2);  // the fifth
    score.kick(bar * 4, 0.35);
    score.kick(bar * 4 + 2, 0.25);
    for (int e = 0; e < 8; ++e)
      if (e % 2 == 1) score.shaker(bar * 4 + e * 0.5, 0.05, static_cast<std::uint32_t>(300 + bar * 8 + e));
  }
  const Note melody[] = {{76, 0, 1.5}, {79, 1.5, 0.5}, {81, 2, 1}, {79, 3, 1},   {76, 4, 1.5},  {74, 5.5, 0.5},
                         {72, 6, 2},   {72, 8, 1},     {74, 9, 1}, {76, 10, 1},  {81, 11, 1},   {79, 12, 2},
                         {76, 14, 1},  {74, 15, 1}};
  for (const Note& n : melody) score.bell(n, 0.22);
}

void musicLevel(Samples& s) {
  // Four livelier bars in A minor at 100 beats a minute: Am, F, C, G, with an arpeggio in eighths.
  Score score(s, 100);
  const int arps[4][4] = {{57, 60, 64, 69}, {53, 57, 60, 65}, {55, 60, 64, 67}, {55, 59, 62, 67}};
  const int pads[4][3] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
  const int roots[4] = {45, 41, 48, 43};
  const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
  for (int bar = 0; bar < 4; ++bar) {
    double b0 = bar * 4;
    score.pad(pads[bar], bar);
    for (int e = 0; e < 8; ++e) score.pluck(arps[bar][pattern[e]] + 12, b0 + e * 0.5, e % 2 == 0 ? 0.16 : 0.11);
    score.bass(roots[bar], b0, 1);
    score.bass(roots[bar], b0 + 1.5, 0.5);
    score.bass(roots[bar] + 7, b0 + 2, 1);
    score.bass(roots[bar], b0 + 3, 1);
    score.kick(b0, 0.45);
    score.kick(b0 + 2, 0.35);
    score.kick(b0 + 2.5, 0.2);
    score.snare(b0 + 1, 0.16, static_cast<std::uint32_t>(400 + bar));
    score.snare(b0 + 3, 0.16, static_cast<std::uint32_t>(410 + bar));
    for (int e = 0; e < 8; ++e) score.shaker(b0 + e * 0.5, e % 2 ? 0.06 : 0.035, static_cast<std::uint32_t>(420 + bar * 8 + e));
  }
  const Note melody[] = {{76, 0, 1},   {74, 1, 0.5}, {72, 1.5, 0.5}, {69, 2, 2},    {72, 4, 1},
                         {74, 5, 1},   {76, 6, 1.5}, {72, 7.5, 0.5}, {79, 8, 1.5},  {76, 9.5, 0.5},
                         {74, 10, 1},  {72, 11, 1},  {74, 12, 2},    {74, 14, 1},   {71, 15, 1}};
  for (const Note& n : melody) score.bell(n, 0.2);
}

}  // namespace boltfall::art::recipes
