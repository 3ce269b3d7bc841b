#pragma once
// The level countdown: 15 s per piece plus 30 s, counted down once a frame in scaled time and
// shown as minutes and seconds on the timer label, which pulses red with a warning sound in the
// last ten seconds; at zero the level fails. Its two class-wide values outlive scene loads and
// are read and written by the level controller, the level screens, the power-ups and the coin
// bursts without a reference to the timer object.
#include "platform/scene/component.h"
#include "platform/timing/routine.h"
#include "platform/ui/text_label.h"

class Timer final : public pf::Component {
 public:
  /// The label the time is written to; taken from UIManager's TimerText when the scene starts.
  pf::Ref<pf::TextLabel> timerText;
  /// Seconds of scaled time left in the current level; never below 0.
  static float timeRemaining;
  /// Whether the countdown advances.
  static bool timerIsRunning;
  /// The level's time budget, seconds, computed when the scene starts.
  float leveltime = 0;
  /// The starting time and the starting time plus extraTimeForVisuals, seconds; kept for the
  /// editor, no operation reads them.
  float totalTime = 0;
  float visualTimeRemaining = 0;
  float extraTimeForVisuals = 1;
  /// The low-time warning has been started in this level.
  bool hasPlayedLessTime = false;

  void fields(pf::FieldVisitor& v) override;
  void onStart() override;
  void onUpdate() override;

  /// Stops the countdown now and restarts it after `duration` seconds of scaled time (freeze).
  /// The wait is a routine of this timer: it stands still at time scale 0 and dies with it. A
  /// level won during the wait keeps the countdown stopped.
  void PauseTimerForSeconds(float duration);

 private:
  /// The freeze: stop, wait `duration` seconds of scaled time, resume unless the level is won.
  pf::Routine pauseFor(float duration);
  /// Writes timeRemaining to the label as "mm:ss".
  void display();
  /// The low-time pulse: scale and red swing with a period of one second of scaled time.
  void pulse();
};
