/*
 * Runs the engine's real time through the device's clock and pairs each moment with the device's
 * offset at that moment.
 */
#include "platform/time/local_clock.h"

#include "platform/device/device.h"
#include "platform/engine.h"

namespace pf {

double localClockNow() { return device().localClockSeconds(time().realtimeSinceStartup()); }

LocalDateTime deviceDateTime(double unixSeconds) {
  return dateTimeAtOffset(unixSeconds, device().utcOffsetSeconds(unixSeconds));
}

LocalDateTime localNow() { return deviceDateTime(localClockNow()); }

}  // namespace pf
