#pragma once
// Frames stepped by hand, for tests of one timing service (delayed calls, routines) on its own,
// without the engine: frame f begins at f/60 s of real time, as on the fixed 60 Hz clock, and
// the end of a frame runs the service's pass once.
#include <cstdint>
#include <functional>

#include "platform/time/time.h"

namespace testing_support {

class ManualFrames {
 public:
  /// `pass` is what the end of each frame runs (the service's update, then the world's
  /// destructions). Begins frame 0 on `time`, so set-up code runs during frame 0. `time` must
  /// outlive the stepper.
  ManualFrames(pf::Time& time, std::function<void()> pass);

  /// The frame begun last.
  std::uint64_t frame() const { return frame_; }
  /// Runs the current frame's pass, unless it has run already.
  void finishFrame();
  /// Finishes the frames before `f` and begins frame `f` without running its pass yet (so what
  /// the test does next happens as from a component's update, before the pass).
  void beginFrame(std::uint64_t f);
  /// Finishes the current frame and runs every frame up to and including `last`.
  void runTo(std::uint64_t last);

 private:
  pf::Time& time_;
  std::function<void()> pass_;
  std::uint64_t frame_ = 0;
  bool passDone_ = false;
};

}  // namespace testing_support
