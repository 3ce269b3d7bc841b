// The level countdown: its budget, the low-time pulse and warning, running out, and the freeze
// that stops it for a while.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine.h"
#include "support/level_interface.h"

using testing_support::LevelInterface;
using testing_support::LevelInterfaceOptions;

namespace {

// Runs a real level through fixed frames and checks its countdown through what a player or the
// trace would notice: the label's text, scale and colour, plus the sound, log and timescale
// entries. The remaining time and the running flag are statics of Timer, so a test builds its
// level first and then overwrites them to start close to the moment it cares about. The time is
// then moved on by frames or seconds, at 60 frames a second. Where only later events matter, the
// trace's size is noted first and used as the starting index.
struct BudgetCase {
  int pieces;
  const char* shown;
  float seconds;
};

class TimerBudget : public ::testing::TestWithParam<BudgetCase> {};

/// The first text the timer label showed.
std::string firstTimerText(const LevelInterface& level) {
  // Reads the trace and not the label, since the label shows just its latest text; entries are in
  // order, so the first match is the opening text.
  for (const auto& l : level.game.traceOf("text"))
    if (l["object"] == "TimerText") return l["value"];
  return "";
}

}  // namespace

// The budget is 30 + 15 * pieces: 4 pieces give 90 s, shown as "01:30", and no pieces still leave
// 30 s.
TEST_P(TimerBudget, FifteenSecondsAPiecePlusThirty) {
  LevelInterface level(LevelInterfaceOptions{.pieces = GetParam().pieces});
  EXPECT_EQ(firstTimerText(level), GetParam().shown);
  EXPECT_FLOAT_EQ(level.timer().leveltime, GetParam().seconds);
  EXPECT_TRUE(Timer::timerIsRunning);
}

INSTANTIATE_TEST_SUITE_P(Pieces, TimerBudget,
                         ::testing::Values(BudgetCase{0, "00:30", 30}, BudgetCase{4, "01:30", 90},
                                           BudgetCase{6, "02:00", 120}));

TEST(Timer, CountsDownInWholeSecondsOfScaledTime) {
  LevelInterface level;
  // 70.5 - 0.25 = 70.25 shows 01:10, and 61 s later 9.25 shows 00:09, so fractions are cut off.
  // Both readings stay a quarter of a second away from a change of text, out of reach of rounding
  // in the summed frame times.
  Timer::timeRemaining = 70.5f;
  level.game.seconds(0.25);
  EXPECT_EQ(level.timerLabel().text(), "01:10");
  level.game.seconds(61);
  EXPECT_EQ(level.timerLabel().text(), "00:09") << "9.25 s left";
}

TEST(Timer, TheFirstFrameBelowTenSecondsStartsThePulseAndOneWarning) {
  LevelInterface level;
  pf::Object& label = level.timerLabel().gameObject();
  Timer::timeRemaining = 10.1f;
  // Loops on the value and not on a frame count: 0.1 s is about six frames, and float rounding
  // decides which one crosses 10. The last pass ends on the first frame below 10.
  while (Timer::timeRemaining >= 10) {
    EXPECT_EQ(label.localScale(), (pf::Vec3{1, 1, 1})) << "no pulse at 10 s or more";
    EXPECT_EQ(level.sounds("LessTime"), 0);
    level.game.frames(1);
  }
  EXPECT_EQ(level.sounds("LessTime"), 1) << "the first frame below 10 s";
  // One second of pulse: the scale swings 0.9 .. 1.1 and the red follows it from black to red.
  float lo = 2, hi = 0;
  for (int i = 0; i < 60; ++i) {
    level.game.frames(1);
    const float s = label.localScale().x;
    const pf::Color c = level.timerLabel().color;
    lo = std::min(lo, s);
    hi = std::max(hi, s);
    // Ties the red to the scale of the same frame: 0.9 gives 0, 1.0 gives 0.5 and 1.1 gives 1.
    EXPECT_NEAR(c.r, 0.5f + 5 * (s - 1), 1e-4) << "frame " << i;
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 1);
  }
  // The tolerance is needed because 60 samples can step over the exact ends of the swing.
  EXPECT_NEAR(lo, 0.9f, 0.002f);
  EXPECT_NEAR(hi, 1.1f, 0.002f);
  // About 6 s are left after this, so the countdown is still in its warning range and has not run
  // out.
  level.game.seconds(3);
  EXPECT_EQ(level.sounds("LessTime"), 1) << "played once, not again every frame";
}

TEST(Timer, RunningOutFailsTheLevelOnceOnTheFrameAfterZero) {
  LevelInterface level;
  Timer::timeRemaining = 0.05f;  // three frames
  level.game.frames(3);
  EXPECT_EQ(level.timerLabel().text(), "00:00");
  EXPECT_EQ(level.sounds("TimeUp"), 0) << "the frame that reaches 0 only shows 00:00";
  level.game.frames(1);
  // Marks the trace just after the failing frame, so the last two checks see later frames only.
  const std::size_t failedAt = level.game.trace().size();
  level.game.seconds(2);
  EXPECT_EQ(level.timerLabel().text(), "0");
  EXPECT_EQ(level.sounds("TimeUp"), 1);
  EXPECT_EQ(level.sounds("LessTime"), 1) << "the warning of the last seconds, not replayed";
  int stops = 0;
  // Adds one for each entry that sets the time scale to 0.
  for (const auto& l : level.game.traceOf("timescale")) stops += l["value"] == 0;
  EXPECT_EQ(stops, 1) << "the fail screen opens once and stops the game";
  const auto logs = level.game.logTexts();
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "Time has run out!"), 1);
  EXPECT_FALSE(Timer::timerIsRunning);
  EXPECT_EQ(Timer::timeRemaining, 0);
  EXPECT_EQ(level.sounds("TimeUp", "play", failedAt), 0);
  EXPECT_GT(level.sounds("TimeUp", "pause", failedAt), 0) << "later frames only pause";
}

TEST(Timer, AStoppedCountdownSilencesTheWarningsEveryFrame) {
  LevelInterface level;
  Timer::timeRemaining = 8;
  Timer::timerIsRunning = false;
  const std::size_t from = level.game.trace().size();
  level.game.frames(5);
  EXPECT_EQ(Timer::timeRemaining, 8);
  // Five frames give five pauses of each sound: the stop is repeated per frame, not done once on
  // the change.
  EXPECT_EQ(level.sounds("LessTime", "pause", from), 5);
  EXPECT_EQ(level.sounds("TimeUp", "pause", from), 5);
  EXPECT_EQ(level.sounds("LessTime", "play", from), 0);
}

namespace {
struct FreezeEndCase {
  const char* name;
  float remaining;
  int lessTimeLooped;  // "LessTime" plays looped when the freeze ends
};
class FreezeEnd : public ::testing::TestWithParam<FreezeEndCase> {};
}  // namespace

TEST_P(FreezeEnd, TheWarningResumesLoopedOnlyWithTenSecondsOrLessLeft) {
  LevelInterface level;
  Timer::timeRemaining = GetParam().remaining;
  level.timer().PauseTimerForSeconds(1);
  level.game.seconds(0.9);
  EXPECT_FALSE(Timer::timerIsRunning);
  EXPECT_EQ(Timer::timeRemaining, GetParam().remaining) << "frozen";
  const std::size_t from = level.game.trace().size();
  level.game.seconds(0.2);
  EXPECT_TRUE(Timer::timerIsRunning);
  int looped = 0;
  for (std::size_t i = from; i < level.game.trace().size(); ++i) {
    const auto& l = level.game.trace()[i];
    if (l["kind"] == "sound" && l["op"] == "play") {
      EXPECT_EQ(l["name"], "LessTime");
      // An unlooped play of the warning is accepted too but not counted; with 20 s left the count
      // must stay 0.
      looped += l["loop"] == true;
    }
  }
  EXPECT_EQ(looped, GetParam().lessTimeLooped);
}

INSTANTIATE_TEST_SUITE_P(Remaining, FreezeEnd,
                         ::testing::Values(FreezeEndCase{"Eight", 8, 1}, FreezeEndCase{"Ten", 10, 1},
                                           FreezeEndCase{"Twenty", 20, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Timer, TheLabelTurnsBackToBlackWhenAFreezeEnds) {
  LevelInterface level;
  Timer::timeRemaining = 40;
  level.timerLabel().color = {0, 0, 1, 1};
  level.timer().PauseTimerForSeconds(1);
  level.game.seconds(1.6);
  EXPECT_EQ(level.timerLabel().color, (pf::Color{0, 0, 0, 1}));
}

// The waits run side by side: the first ends at 2 s, the second at 3 s. The checks fall at 2.1 s,
// 2.6 s and 3.6 s, the last one after the second wait has ended as well.
TEST(Timer, ASecondFreezeDuringTheFirstDoesNotExtendIt) {
  LevelInterface level;
  Timer::timeRemaining = 40;
  level.timer().PauseTimerForSeconds(2);
  level.game.seconds(1);
  level.timer().PauseTimerForSeconds(2);
  level.game.seconds(1.1);
  EXPECT_TRUE(Timer::timerIsRunning) << "the first wait ended";
  level.game.seconds(0.5);
  EXPECT_LT(Timer::timeRemaining, 40) << "counting while the second wait still runs";
  level.game.seconds(1);
  EXPECT_TRUE(Timer::timerIsRunning);
}

TEST(Timer, AFreezeDuringWhichTheLevelIsWonLeavesTheCountdownStopped) {
  LevelInterface level;
  Timer::timeRemaining = 40;
  level.timer().PauseTimerForSeconds(1);
  // The win comes after the freeze has begun, so it is the end of the wait that must notice it and
  // not restart the countdown.
  level.ui().win = true;
  level.game.seconds(2);
  EXPECT_FALSE(Timer::timerIsRunning);
  EXPECT_EQ(Timer::timeRemaining, 40);
}

TEST(Timer, ThePauseScreenHoldsTheCountdownAndTheFreezeWait) {
  LevelInterface level;
  Timer::timeRemaining = 40;
  level.ui().PauseButton(true);
  level.game.seconds(3);
  EXPECT_EQ(Timer::timeRemaining, 40) << "paused";
  // Begun while paused, the 1 s wait uses up none of the next 3 s; it ends between 0.9 s and 1.1 s
  // after the pause is lifted.
  level.timer().PauseTimerForSeconds(1);
  level.game.seconds(3);
  EXPECT_FALSE(Timer::timerIsRunning) << "the freeze wait stands still too";
  level.ui().PauseButton(false);
  level.game.seconds(0.9);
  EXPECT_FALSE(Timer::timerIsRunning);
  level.game.seconds(0.2);
  EXPECT_TRUE(Timer::timerIsRunning);
}
