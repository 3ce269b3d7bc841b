#pragma once
// Seconds handed in by gameplay, made into whole ticks for the timers, tweens and routines.
#include <algorithm>

#include "platform/time/ticks.h"

namespace pf {

/// `seconds` as ticks, rounded to the nearest tick. Negative and not-a-number count as 0, and
/// anything past about 95 years is capped there, so tick counts can never overflow.
inline Ticks durationTicks(float seconds) {
  if (!(seconds > 0)) return 0;
  constexpr double kLongestSeconds = 3.0e9;
  return secondsToTicks(std::min<double>(seconds, kLongestSeconds));
}

}  // namespace pf
