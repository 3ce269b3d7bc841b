#pragma once
// The level countdown. Its two class-wide values outlive scene loads and are read and written
// by the level controller, the level screens, the power-ups and the coin bursts without a
// reference to the timer object.
#include "platform/scene/component.h"

class Timer final : public pf::Component {
 public:
  /// Seconds of scaled time left in the current level; never below 0.
  static float timeRemaining;
  /// Whether the countdown advances.
  static bool timerIsRunning;
};
