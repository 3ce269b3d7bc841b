#include "platform/time/time.h"

#include <algorithm>
#include <cmath>

#include "platform/trace/trace.h"

namespace pf {

void Time::setTimeScale(float scale) {
  timeScale_ = std::max(0.0f, scale);
  if (trace_) trace_->line("timescale").num("value", timeScale_);
}

void Time::beginFrame(std::uint64_t frame, Ticks realNow) {
  frame_ = frame;
  realDelta_ = frame == 0 ? 0 : std::max<Ticks>(0, realNow - realNow_);
  realNow_ = realNow;
  // Whole ticks at time scale 1 (and 0); at fractional scales the sub-tick rest is carried to
  // the next frame instead of being lost or summed as floats.
  double exact = static_cast<double>(realDelta_) * timeScale_ + scaledRemainder_;
  double whole = std::floor(exact);
  scaledRemainder_ = exact - whole;
  scaledDelta_ = static_cast<Ticks>(whole);
  scaledNow_ += scaledDelta_;
}

}  // namespace pf
