#include "platform/time/frame_pacer.h"

#include <thread>

namespace pf {

void FramePacer::wait() {
  next_ += period_;
  auto now = Clock::now();
  if (next_ < now) {
    next_ = now;  // late: start again from now rather than rushing to catch up
    return;
  }
  std::this_thread::sleep_until(next_);
}

}  // namespace pf
