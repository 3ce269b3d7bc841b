// The frame clock: whole ticks, so that scaled and real seconds never drift.
#include <gtest/gtest.h>

#include "platform/time/clock.h"
#include "platform/time/time.h"

namespace {
// The frame number is a reference, so a second run in the same test carries on counting where the
// first one stopped.
void run(pf::Time& t, pf::FixedClock& clock, int frames, std::uint64_t& frame) {
  for (int i = 0; i < frames; ++i, ++frame) t.beginFrame(frame, clock.advance());
}
}  // namespace

TEST(Time, SixtyFramesAreExactlyOneSecondOfBothClocks) {
  pf::Time t;
  pf::FixedClock clock;
  std::uint64_t frame = 0;
  run(t, clock, 61, frame);  // frames 0..60
  EXPECT_EQ(t.realNowTicks(), pf::kTicksPerSecond);
  EXPECT_EQ(t.scaledNowTicks(), pf::kTicksPerSecond);
  EXPECT_DOUBLE_EQ(t.realtimeSinceStartup(), 1.0);
}

TEST(Time, ScaledTimeStandsStillAtScaleZeroWhileRealTimeRunsOn) {
  pf::Time t;
  pf::FixedClock clock;
  std::uint64_t frame = 0;
  run(t, clock, 10, frame);
  // Taken after some normal frames, so the clock is shown to stop at a value other than zero.
  pf::Ticks scaled = t.scaledNowTicks();
  t.setTimeScale(0);
  run(t, clock, 30, frame);
  EXPECT_EQ(t.scaledNowTicks(), scaled);
  EXPECT_FLOAT_EQ(t.deltaTime(), 0);
  EXPECT_NEAR(t.unscaledDeltaTime(), 1 / 60.0, 1e-7);
}

TEST(Time, FractionalScalesCarryTheirRemainderInsteadOfLosingIt) {
  pf::Time t;
  pf::FixedClock clock;
  std::uint64_t frame = 0;
  run(t, clock, 1, frame);
  t.setTimeScale(1.0f / 3);
  run(t, clock, 300, frame);  // 5 s of real time
  // The allowance of 1e-6 s is under four ticks, while losing a single tick on each of the 300
  // frames would already add up to about 83 microseconds.
  EXPECT_NEAR(pf::ticksToSeconds(t.scaledNowTicks()), 5.0 / 3, 1e-6);
}

TEST(Time, NegativeScaleIsClampedToZero) {
  pf::Time t;
  t.setTimeScale(-2);
  EXPECT_FLOAT_EQ(t.timeScale(), 0);
}

TEST(Time, DurationsConvertToExactTicks) {
  EXPECT_EQ(pf::secondsToTicks(0.3), 18 * pf::kTicksPerFrame60);
  EXPECT_EQ(pf::secondsToTicks(0.75), 45 * pf::kTicksPerFrame60);
  // 72,000 ticks in a fiftieth of a second make 3,600,000 a second, and so 60,000 in a sixtieth:
  // both frame rates divide into whole ticks.
  EXPECT_EQ(pf::secondsToTicks(1.0 / 50), 72'000);
}
