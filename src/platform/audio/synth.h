#pragma once
// Building blocks of the sound bank: oscillators, envelopes, filtered noise, struck partials and
// voiced cries. Everything writes float samples (-1..1) at 44.1 kHz into a buffer the caller owns,
// and is deterministic: noise comes from a seeded generator and sines from a table, so a clip has
// the same samples on every run and every machine.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace pf::synth {

/// Samples per second of every clip.
inline constexpr int kRate = 44100;
using Samples = std::vector<float>;

/// A buffer of `seconds` of silence.
Samples silence(double seconds);

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double note(int midi);

/// Sine of `turns` full cycles (1 turn = 2π), from a table with linear interpolation.
float sine(double turns);

/// White noise in -1..1 from a seeded xorshift generator.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float next();
  /// Uniform in 0..1.
  float unit();
  /// Uniform in lo..hi.
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

 private:
  std::uint32_t state_;
};

/// A value over the length of a sound: points (u, value) with u from 0 (start) to 1 (end),
/// interpolated exponentially in between (so pitch glides sound even). Values must be > 0.
class Curve {
 public:
  /// A flat curve (implicit, so a plain number can stand for one).
  Curve(double constant = 1);
  Curve(std::initializer_list<std::pair<double, double>> points);
  double at(double u) const;
  bool flat() const { return points_.size() == 1; }

 private:
  std::vector<std::pair<double, double>> points_;  // u and the value's logarithm
};

/// Loudness over a sound: a linear rise over `attack` seconds, an exponential fall with time
/// constant `decay` seconds (0: none), and a linear fade over the last `release` seconds.
struct Envelope {
  double attack = 0.003;
  double decay = 0;
  double release = 0.01;
};

enum class Wave { Sine, Triangle, Saw, Square };

/// A pitched note.
struct Tone {
  double start = 0;   ///< seconds into the clip
  double length = 0.2;  ///< seconds; nothing is written after it
  Curve freq = 440;   ///< Hz over the note
  double amp = 1;
  Wave wave = Wave::Sine;
  Envelope env;
  double vibratoHz = 0, vibratoDepth = 0;   ///< depth as a fraction of the frequency
  double tremoloHz = 0, tremoloDepth = 0;   ///< loudness wobble, depth 0..1 (growls, purrs)
  /// Frequency modulation: modulator at freq × fmRatio; the index falls with time constant
  /// fmDecay seconds (0: stays). Bells and plucks.
  double fmRatio = 0, fmIndex = 0, fmDecay = 0;
  /// Cutoff of a gentle low-pass in Hz (0: none), to take the edge off saw and square waves.
  double lowpass = 0;
};

enum class Filter { Lowpass, Bandpass, Highpass };

/// Noise through a resonant filter whose cutoff follows a curve.
struct NoiseBand {
  double start = 0, length = 0.1;
  Curve cutoff = 1000;  ///< Hz
  double q = 0.7;
  Filter filter = Filter::Bandpass;
  double amp = 1;
  Envelope env;
  std::uint32_t seed = 1;
};

/// One mode of a struck object: frequency in Hz, relative amplitude, decay time constant in s.
struct Partial {
  double freq, amp, decay;
};

/// A resonance of a voiced sound: centre frequency over the sound, sharpness and loudness.
struct Formant {
  Curve freq;
  double q = 4;
  double gain = 1;
};

/// A voiced cry (animals, a scream): a bright source following a pitch curve, shaped by formants.
struct Voice {
  double start = 0, length = 0.5;
  Curve pitch = 200;  ///< Hz
  Wave wave = Wave::Saw;
  std::vector<Formant> formants;
  double breath = 0;  ///< share of noise in the source, 0..1
  double amp = 1;
  Envelope env;
  double vibratoHz = 0, vibratoDepth = 0;
  double tremoloHz = 0, tremoloDepth = 0;
  std::uint32_t seed = 7;
};

/// Writers: each adds its sound into `out`. With `wrap`, what runs past the end continues at the
/// start (music loops: the tail of the last bar sounds over the first).
void add(Samples& out, const Tone& t, bool wrap = false);
void add(Samples& out, const NoiseBand& n, bool wrap = false);
void add(Samples& out, const Voice& v, bool wrap = false);
/// A struck object at `start` seconds: decaying sines started together, with a short noise
/// click of the given loudness as the impact (metal rings long, wood dies fast).
void strike(Samples& out, double start, double amp, std::initializer_list<Partial> partials, double click = 0.3,
            std::uint32_t seed = 3, bool wrap = false);

/// Scales the peak to `peak` (0.5 = -6 dBFS) and, for a clip that does not loop, fades its first
/// and last milliseconds so it starts and ends without a click. Returns 16-bit PCM.
std::vector<std::int16_t> finish(Samples& s, bool loops, float peak = 0.5f);

}  // namespace pf::synth
