#include "hud/Timer.h"

float Timer::timeRemaining = 10;
bool Timer::timerIsRunning = true;
