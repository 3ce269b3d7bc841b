#pragma once
// Game time is counted in whole ticks, never by summing float frame deltas: a 0.3 s wait at
// 60 frames a second must end on frame 18, not 19 because 18 * (1/60.0f) fell short of 0.3.
#include <cmath>
#include <cstdint>

namespace pf {

/// A span of time in ticks. 3,600,000 ticks make one second, so a 60 Hz frame (60,000),
/// a 50 Hz physics step (72,000) and whole milliseconds (3,600) are all exact.
using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 3'600'000;
inline constexpr Ticks kTicksPerFrame60 = kTicksPerSecond / 60;

/// Seconds to ticks, rounded to the nearest tick (0.3 s is exactly 1,080,000 ticks).
inline Ticks secondsToTicks(double seconds) { return static_cast<Ticks>(std::llround(seconds * kTicksPerSecond)); }
inline double ticksToSeconds(Ticks t) { return static_cast<double>(t) / kTicksPerSecond; }

}  // namespace pf
