#include "platform/time/local_clock.h"

#include "platform/device/device.h"
#include "platform/engine.h"

namespace pf {

double localClockNow() { return device().localClockSeconds(time().realtimeSinceStartup()); }

LocalDateTime localNow() { return localDateTime(localClockNow()); }

}  // namespace pf
