#pragma once
// The source of real time. Windowed play reads the machine's monotonic clock; headless runs
// use a simulated clock that advances exactly one 60 Hz frame per frame, so that the same
// script gives the same trace however fast the machine is.
#include <chrono>
#include <memory>

#include "platform/time/ticks.h"

namespace pf {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Real time since the clock was made, in ticks. Called once per frame by the engine.
  virtual Ticks advance() = 0;
  /// True for the simulated clock: frames are not paced to the wall.
  virtual bool simulated() const = 0;
};

/// Fixed 60 Hz: the n-th call returns n * 60,000 ticks (the first call returns 0).
class FixedClock final : public Clock {
 public:
  Ticks advance() override { return frames_++ * kTicksPerFrame60; }
  bool simulated() const override { return true; }

 private:
  Ticks frames_ = 0;
};

/// The machine's monotonic clock. Each reading is converted from the absolute elapsed time,
/// so rounding never accumulates.
class RealClock final : public Clock {
 public:
  Ticks advance() override {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
    return static_cast<Ticks>(static_cast<long double>(ns) * kTicksPerSecond / 1'000'000'000.0L);
  }
  bool simulated() const override { return false; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace pf
