#pragma once
// The one seeded random source of the game (--seed). Every random draw goes through it, so a
// headless run with the same seed and script gives the same trace.
#include <cmath>
#include <cstdint>
#include <random>

namespace pf {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void reseed(std::uint64_t seed) { engine_.seed(seed); }

  /// Uniform in [lo, hi], both ends included.
  float range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    std::uniform_real_distribution<float> d(lo, std::nextafter(hi, INFINITY));
    return std::fmin(d(engine_), hi);
  }
  /// Uniform integer in [lo, hiExclusive); lo when the range is empty.
  int rangeInt(int lo, int hiExclusive) {
    if (hiExclusive <= lo + 1) return lo;
    std::uniform_int_distribution<int> d(lo, hiExclusive - 1);
    return d(engine_);
  }
  /// Uniform in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace pf
