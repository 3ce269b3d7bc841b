#pragma once
// The device's local clock as the game reads it: the device's clock (which the harness's
// `clock +S` moves) at the running engine's current real time.
#include "platform/time/date_time.h"

namespace pf {

/// Seconds since the Unix epoch, with their fraction, on the device's local clock now.
double localClockNow();

/// The same moment as a local date and time, to the second (fraction dropped).
LocalDateTime localNow();

/// Any moment of the local clock as a date and time in the device's time zone.
LocalDateTime deviceDateTime(double unixSeconds);

}  // namespace pf
