#pragma once
// Frame time as gameplay sees it: scaled time (stands still at time scale 0) and real time.
#include <cstdint>

#include "platform/time/ticks.h"

namespace pf {

class Trace;

/// The engine's frame clock. One instance lives in the engine; gameplay reads it through
/// pf::time(). All "seconds" here are seconds; scaled ones follow the time scale.
class Time {
 public:
  /// Index of the current frame, from 0.
  std::uint64_t frame() const { return frame_; }
  /// Scaled seconds since the previous frame (0 on frame 0 and at time scale 0).
  float deltaTime() const { return static_cast<float>(ticksToSeconds(scaledDelta_)); }
  /// Scaled seconds since start.
  float time() const { return static_cast<float>(ticksToSeconds(scaledNow_)); }
  /// Real seconds since the previous frame, whatever the time scale.
  float unscaledDeltaTime() const { return static_cast<float>(ticksToSeconds(realDelta_)); }
  /// Real seconds since start (the simulated real clock when headless).
  double realtimeSinceStartup() const { return ticksToSeconds(realNow_); }

  float timeScale() const { return timeScale_; }
  /// Sets the global time scale (clamped to >= 0). Every call is traced, even one that
  /// repeats the current value, because callers use it to undo another screen's pause.
  void setTimeScale(float scale);

  Ticks scaledDeltaTicks() const { return scaledDelta_; }
  Ticks realDeltaTicks() const { return realDelta_; }
  Ticks scaledNowTicks() const { return scaledNow_; }
  Ticks realNowTicks() const { return realNow_; }

  /// Engine only: starts frame `frame` at real time `realNow` (ticks since start).
  void beginFrame(std::uint64_t frame, Ticks realNow);
  void attachTrace(Trace* trace) { trace_ = trace; }

 private:
  std::uint64_t frame_ = 0;
  Ticks realNow_ = 0, realDelta_ = 0;
  Ticks scaledNow_ = 0, scaledDelta_ = 0;
  double scaledRemainder_ = 0;  // sub-tick part of scaled deltas at fractional time scales
  float timeScale_ = 1;
  Trace* trace_ = nullptr;
};

}  // namespace pf
