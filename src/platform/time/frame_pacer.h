#pragma once
// Keeps windowed play at a steady rate when the display does not pace presentation itself
// (no vertical sync, a virtual display): sleeps until the next frame is due.
#include <chrono>

namespace pf {

class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond = 60)
      : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {}

  /// Waits for the next frame's turn. A frame that ran long is not made up for.
  void wait();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_;
  Clock::time_point next_ = Clock::now();
};

}  // namespace pf
