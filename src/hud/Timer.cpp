#include "hud/Timer.h"

float Timer::timeRemaining = 10;
bool Timer::timerIsRunning = true;

void Timer::fields(pf::FieldVisitor& v) {
  pf::field(v, "timerText", timerText);
  pf::field(v, "leveltime", leveltime);
  pf::field(v, "totalTime", totalTime);
  pf::field(v, "visualTimeRemaining", visualTimeRemaining);
  pf::field(v, "extraTimeForVisuals", extraTimeForVisuals);
  pf::field(v, "hasPlayedLessTime", hasPlayedLessTime);
}

void Timer::onStart() {}
void Timer::onUpdate() {}
void Timer::PauseTimerForSeconds(float) {}
