/*
 * Renders sounds by adding float samples into a caller's buffer, then turns the mix into 16-bit
 * PCM. A writer converts start and length to samples and, for each sample, makes an oscillator or
 * noise value, shapes it by filter and envelope, and passes it to put(), which handles the clip's
 * ends. Phases are counted in turns and cut back to their fraction, so long sounds lose no
 * precision. The envelope, curve and filter walkers hold running state: each sound needs fresh
 * ones, stepped once per sample in order. finish() must come last, as it scales by the loudest
 * sample of the whole mix.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace pf::synth {

namespace {

constexpr int kTableSize = 4096;

// One cycle of a sine, plus the first sample again so interpolation needs no wrap.
const std::array<float, kTableSize + 1> kSineTable = [] {
  std::array<float, kTableSize + 1> t{};
  for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kTableSize));
  return t;
}();

// The fractional part of x, for phases in turns (an inline floor: the library call is slow).
inline double frac(double x) {
  // The cast truncates towards zero, so a negative phase needs the correction below: -0.25 gives
  // 0, then -1, and the result is 0.75. x must fit a long long.
  double whole = static_cast<double>(static_cast<long long>(x));
  if (whole > x) whole -= 1;
  return x - whole;
}

inline float fastSine(double turns) {
  double x = frac(turns) * kTableSize;
  int i = static_cast<int>(x);
  // For a tiny negative phase such as -1e-20, frac() rounds to exactly 1, which would make i 4096
  // and read past the table. Held to 4095, f becomes 1 and the last entry is returned.
  if (i >= kTableSize) i = kTableSize - 1;
  float f = static_cast<float>(x - i);
  return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * f;
}

// Curves and filter cutoffs are refreshed every this many samples.
constexpr long kControlStep = 16;

long samplesOf(double seconds) { return std::lround(seconds * kRate); }

// Adds one sample at `index`, wrapping past the end for loops and dropping it otherwise.
void put(Samples& out, long index, double value, bool wrap) {
  const long n = static_cast<long>(out.size());
  // Samples before the clip's start are dropped even when wrapping. The empty check also keeps the
  // modulo below from dividing by zero.
  if (index < 0 || n == 0) return;
  if (index >= n) {
    if (!wrap) return;
    index %= n;
  }
  out[index] += static_cast<float>(value);
}

// Walks an envelope sample by sample, with no exponential per sample (synthesis must stay fast).
class EnvelopeRun {
 public:
  // The decay becomes one factor per sample, so that after `decay` seconds the level has fallen to
  // 1/e, about 0.37. A decay of 0 gives the factor 1, which holds the level.
  EnvelopeRun(const Envelope& e, long length)
      : attack_(std::lround(e.attack * kRate)),
        release_(std::lround(e.release * kRate)),
        length_(length),
        fall_(e.decay > 0 ? std::exp(-1.0 / (e.decay * kRate)) : 1.0) {}
  double next() {
    double a = i_ < attack_ ? static_cast<double>(i_) / attack_ : 1.0;
    if (i_ >= attack_) decayed_ *= fall_;
    // The fade is counted back from the end: with 441 release samples the last one is at 1/441. In
    // a sound shorter than attack plus release both ramps multiply, so it never reaches full
    // level.
    double r = release_ > 0 ? std::min(1.0, static_cast<double>(length_ - i_) / release_) : 1.0;
    ++i_;
    return a * decayed_ * r;
  }

 private:
  long attack_, release_, length_, i_ = 0;
  double fall_, decayed_ = 1;
};

// Walks a curve over `length` samples: evaluated every kControlStep samples, straight lines between.
class CurveRun {
 public:
  // Keeps a reference, so the curve must outlive the walk. The value taken here is the one a flat
  // curve returns throughout.
  CurveRun(const Curve& c, long length) : curve_(c), length_(length), value_(c.at(0)) {}
  double next() {
    if (curve_.flat()) return value_;
    if (i_ % kControlStep == 0) {
      double u0 = static_cast<double>(i_) / length_;
      double u1 = static_cast<double>(std::min(i_ + kControlStep, length_)) / length_;
      // Each stretch starts again from the curve itself, so rounding in the added steps cannot
      // build up over a long sound.
      value_ = curve_.at(u0);
      step_ = (curve_.at(u1) - value_) / kControlStep;
    }
    double v = value_;
    value_ += step_;
    ++i_;
    return v;
  }

 private:
  const Curve& curve_;
  long length_, i_ = 0;
  double value_, step_ = 0;
};

// The step correction of a band-limited saw or square at phase p with phase step dt.
double polyBlep(double p, double dt) {
  // Rounds off a jump over one sample on either side of it. With dt = 0.01, p = 0 gives -1, p =
  // 0.005 gives -0.25 and p = 0.995 gives 0.25. A saw at p = 0 is then -1 - (-1) = 0, the middle
  // of its jump.
  if (p < dt) {
    p /= dt;
    return p + p - p * p - 1;
  }
  if (p > 1 - dt) {
    p = (p - 1) / dt;
    return p * p + p + p + 1;
  }
  return 0;
}

inline double oscillator(Wave w, double p, double dt) {
  p = frac(p);
  switch (w) {
    case Wave::Sine: return fastSine(p);
    // Starts at its top: p = 0 gives 1 and p = 0.5 gives -1. It has no jump, so it needs no
    // correction.
    case Wave::Triangle: return 2 * std::abs(2 * p - 1) - 1;
    case Wave::Saw: return 2 * p - 1 - polyBlep(p, dt);
    case Wave::Square: {
      // The square jumps up at p = 0 and down at p = 0.5. Shifting the phase by half a turn lets
      // the same correction serve the second jump, with the opposite sign.
      double q = p + 0.5;
      q = frac(q);
      return (p < 0.5 ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(q, dt);
    }
  }
  return 0;
}

// A state-variable filter (topology-preserving form): stable while its cutoff moves.
class Svf {
 public:
  void set(double cutoff, double q) {
    // The tangent below grows without limit as the cutoff nears half the sample rate; the upper
    // bound, 19845 Hz, keeps it finite and positive.
    cutoff = std::clamp(cutoff, 10.0, 0.45 * kRate);
    g_ = std::tan(std::numbers::pi * cutoff / kRate);
    k_ = 1 / std::max(q, 0.05);
    a1_ = 1 / (1 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
  }
  double run(double v0, Filter f) {
    double v3 = v0 - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // The two states carry the filter's memory from sample to sample. set() leaves them alone,
    // which lets the cutoff move in mid-sound without restarting the filter.
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (f) {
      case Filter::Lowpass: return v2;
      case Filter::Bandpass: return k_ * v1;  // unit gain at the centre
      case Filter::Highpass: return v0 - k_ * v1 - v2;
    }
    return 0;
  }

 private:
  double g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

}  // namespace

// A negative length gives an empty buffer; cast directly, it would become a huge size.
Samples silence(double seconds) { return Samples(static_cast<size_t>(std::max(0L, samplesOf(seconds))), 0.0f); }

double note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

float sine(double turns) { return fastSine(turns); }

float Noise::next() { return unit() * 2 - 1; }

// Xorshift can never leave a state of zero, hence the constructor's substitute seed. The top 24
// bits fit a float exactly, so the result stays below 1.
float Noise::unit() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

// Values are kept as logarithms, with a floor of 1e-6 because the logarithm of 0 is infinite.
// Interpolating them makes equal ratios: halfway from 100 to 400 is 200, not 250.
Curve::Curve(double constant) : points_{{0.0, std::log(std::max(constant, 1e-6))}} {}

Curve::Curve(std::initializer_list<std::pair<double, double>> points) {
  for (auto [u, v] : points) points_.emplace_back(u, std::log(std::max(v, 1e-6)));
  if (points_.empty()) points_.emplace_back(0.0, 0.0);
}

double Curve::at(double u) const {
  if (points_.size() == 1) return std::exp(points_[0].second);
  if (u <= points_.front().first) return std::exp(points_.front().second);
  // The search takes the first point at or after u, so points must be given in rising order. Where
  // two share a position, the earlier value holds at it and the later one just after, which makes
  // a jump.
  for (size_t i = 1; i < points_.size(); ++i) {
    if (u <= points_[i].first) {
      auto [u0, v0] = points_[i - 1];
      auto [u1, v1] = points_[i];
      double k = u1 > u0 ? (u - u0) / (u1 - u0) : 1;
      return std::exp(v0 + (v1 - v0) * k);
    }
  }
  return std::exp(points_.back().second);
}

void add(Samples& out, const Tone& t, bool wrap) {
  const long n = samplesOf(t.length), first = samplesOf(t.start);
  if (n <= 0) return;
  EnvelopeRun env(t.env, n);
  CurveRun freq(t.freq, n);
  double phase = 0, modPhase = 0, vib = 0, trem = 0;
  // The index is a swing in radians while phases are in turns: an index of 6.28 moves the phase by
  // about one turn.
  double index = t.fmIndex / (2 * std::numbers::pi);
  const double indexFall = t.fmDecay > 0 ? std::exp(-1.0 / (t.fmDecay * kRate)) : 1.0;
  Svf lp;
  if (t.lowpass > 0) lp.set(t.lowpass, 0.6);
  for (long i = 0; i < n; ++i) {
    double f = freq.next();
    if (t.vibratoDepth > 0) {
      f *= 1 + t.vibratoDepth * fastSine(vib);
      vib += t.vibratoHz / kRate;
    }
    double mod = 0;
    if (t.fmIndex > 0) {
      mod = index * fastSine(modPhase);
      index *= indexFall;
      modPhase += f * t.fmRatio / kRate;
      modPhase = frac(modPhase);
    }
    double dt = f / kRate;
    // The modulation shifts only where the wave is read and is not accumulated in `phase`, so the
    // note keeps its pitch however large the index.
    double x = oscillator(t.wave, phase + mod, dt);
    phase += dt;
    phase = frac(phase);
    if (t.lowpass > 0) x = lp.run(x, Filter::Lowpass);
    double a = t.amp * env.next();
    if (t.tremoloDepth > 0) {
      // Tremolo only lowers the level: a depth of 0.4 moves the gain between 1 and 0.6.
      a *= 1 - t.tremoloDepth * 0.5 * (1 + fastSine(trem));
      trem += t.tremoloHz / kRate;
    }
    put(out, first + i, x * a, wrap);
  }
}

void add(Samples& out, const NoiseBand& b, bool wrap) {
  const long n = samplesOf(b.length), first = samplesOf(b.start);
  if (n <= 0) return;
  Noise noise(b.seed);
  EnvelopeRun env(b.env, n);
  Svf svf;
  for (long i = 0; i < n; ++i) {
    // Moving the cutoff costs a tangent and an exponential, so it is done about every 0.36 ms.
    // Sample 0 is included, so the filter is set before its first run.
    if (i % kControlStep == 0) svf.set(b.cutoff.at(static_cast<double>(i) / n), b.q);
    double x = svf.run(noise.next(), b.filter);
    put(out, first + i, x * b.amp * env.next(), wrap);
  }
}

void add(Samples& out, const Voice& v, bool wrap) {
  const long n = samplesOf(v.length), first = samplesOf(v.start);
  if (n <= 0) return;
  Noise noise(v.seed);
  std::vector<Svf> filters(v.formants.size());
  Svf soften;
  soften.set(5000, 0.6);
  EnvelopeRun env(v.env, n);
  CurveRun pitch(v.pitch, n);
  double phase = 0, vib = 0, trem = 0;
  for (long i = 0; i < n; ++i) {
    if (i % kControlStep == 0) {
      double u = static_cast<double>(i) / n;
      for (size_t k = 0; k < filters.size(); ++k) filters[k].set(v.formants[k].freq.at(u), v.formants[k].q);
    }
    double f = pitch.next();
    if (v.vibratoDepth > 0) {
      f *= 1 + v.vibratoDepth * fastSine(vib);
      vib += v.vibratoHz / kRate;
    }
    double dt = f / kRate;
    // Breath crossfades from oscillator to noise: 0.25 mixes three quarters of the one with a
    // quarter of the other.
    double src = (1 - v.breath) * oscillator(v.wave, phase, dt) + v.breath * noise.next();
    phase += dt;
    phase = frac(phase);
    double x = 0;
    if (filters.empty()) {
      x = src;
    } else {
      // The formants run side by side on the same source and are summed; in series, each would cut
      // away what the others let through.
      for (size_t k = 0; k < filters.size(); ++k) x += v.formants[k].gain * filters[k].run(src, Filter::Bandpass);
    }
    x = soften.run(x, Filter::Lowpass);
    double a = v.amp * env.next();
    if (v.tremoloDepth > 0) {
      a *= 1 - v.tremoloDepth * 0.5 * (1 + fastSine(trem));
      trem += v.tremoloHz / kRate;
    }
    put(out, first + i, x * a, wrap);
  }
}

void strike(Samples& out, double start, double amp, std::initializer_list<Partial> partials, double click,
            std::uint32_t seed, bool wrap) {
  const long first = samplesOf(start);
  // With wrap a partial rings for at most one pass of the buffer, so its tail never lands on its
  // own start. Otherwise it gets what is left after `start`; a negative rest makes the loop below
  // do nothing.
  const long room = wrap ? static_cast<long>(out.size()) : static_cast<long>(out.size()) - first;
  double lowest = 1e9;
  // A partial's length follows from its decay: 80 dB is a factor of 10000 in amplitude, reached
  // after ln(10000) = 9.21 time constants, so a decay of 0.5 s rings for about 4.6 s.
  for (const Partial& p : partials) {
    lowest = std::min(lowest, p.freq);
    // Rings until it is 80 dB down (or the clip ends).
    long n = std::min(room, samplesOf(p.decay * std::log(1e4)));
    double gain = amp * p.amp, fall = std::exp(-1.0 / (p.decay * kRate)), phase = 0;
    for (long i = 0; i < n; ++i) {
      put(out, first + i, gain * fastSine(phase), wrap);
      gain *= fall;
      phase += p.freq / kRate;
      phase = frac(phase);
    }
  }
  if (click > 0 && partials.size() > 0) {
    NoiseBand c;
    c.start = start;
    c.length = 0.012;
    // The click follows the object's pitch: a lowest partial of 200 Hz centres it on 600 Hz, one
    // of 4000 Hz on the 8000 Hz cap.
    c.cutoff = std::min(8000.0, lowest * 3);
    c.q = 0.8;
    c.amp = amp * click;
    c.env = {.attack = 0.0005, .decay = 0.003, .release = 0.002};
    c.seed = seed;
    add(out, c, wrap);
  }
}

std::vector<std::int16_t> finish(Samples& s, bool loops, float peak) {
  float top = 0;
  for (float x : s) top = std::max(top, std::abs(x));
  // An all-silent buffer has no peak to divide by; it stays silent.
  const float scale = top > 0 ? peak / top : 0;
  const long n = static_cast<long>(s.size());
  // Normally 88 and 353 samples. Halving keeps the fades of a very short clip from overlapping,
  // and with 0 or 1 samples both are 0, so the divisions below are never reached.
  const long fadeIn = std::min(n / 2, samplesOf(0.002)), fadeOut = std::min(n / 2, samplesOf(0.008));
  std::vector<std::int16_t> pcm(s.size());
  for (long i = 0; i < n; ++i) {
    double g = scale;
    if (!loops) {
      if (i < fadeIn) g *= static_cast<double>(i) / fadeIn;
      if (i >= n - fadeOut) g *= static_cast<double>(n - 1 - i) / fadeOut;
    }
    // The clamp matters when `peak` is above 1: without it the product could exceed the 16-bit
    // range.
    double x = std::clamp(s[i] * g, -1.0, 1.0);
    pcm[i] = static_cast<std::int16_t>(std::lround(x * 32767));
  }
  return pcm;
}

}  // namespace pf::synth
