/*
 * Moves a clock forward frame by frame and runs the given pass once at the end of each.
 */
#include "support/manual_frames.h"

#include "platform/time/ticks.h"

namespace testing_support {

ManualFrames::ManualFrames(pf::Time& time, std::function<void()> pass) : time_(time), pass_(std::move(pass)) {
  time_.beginFrame(0, 0);
}

void ManualFrames::finishFrame() {
  if (passDone_) return;
  pass_();
  passDone_ = true;
}

void ManualFrames::beginFrame(std::uint64_t f) {
  // When runTo calls in with the next frame, this finds nothing left to run, so the two do not
  // recurse further.
  runTo(f - 1);
  frame_ = f;
  time_.beginFrame(f, static_cast<pf::Ticks>(f) * pf::kTicksPerFrame60);
  passDone_ = false;
}

void ManualFrames::runTo(std::uint64_t last) {
  finishFrame();
  while (frame_ < last) {
    beginFrame(frame_ + 1);
    finishFrame();
  }
}

}  // namespace testing_support
