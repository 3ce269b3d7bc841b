#include "hud/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hud/UIManager.h"
#include "platform/engine.h"
#include "platform/scene/object.h"
#include "platform/tween/ui_tweens.h"
#include "puzzle/GameManager.h"
#include "services/AudioManager.h"

float Timer::timeRemaining = 10;
bool Timer::timerIsRunning = true;

namespace {
// The level's budget: this much per piece on the board, plus a fixed margin (whole seconds).
constexpr int kSecondsPerPiece = 15;
constexpr int kBaseSeconds = 30;
// Below this many seconds left the label pulses and the warning sounds.
constexpr float kLowTime = 10;
// The pulse: label scale 1 +/- this, one swing per second of scaled time.
constexpr float kPulseAmplitude = 0.1f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 2 * kPi;
// The label fades back from the freeze's blue to black over this many seconds.
constexpr float kBackToBlackSeconds = 0.5f;
constexpr pf::Color kBlack{0, 0, 0, 1};

// The clock is beaten once the board is clear or the level won: nothing restarts the countdown
// after that (a freeze ending, a story's ending still playing, a coin burst still flying).
bool clockBeaten() {
  if (UIManager::INSTANCE && UIManager::INSTANCE->win) return true;
  GameManager* gm = GameManager::instance.get();
  return gm && gm->boardCleared();
}

void play(const char* sound, bool loop) {
  if (AudioManager* a = AudioManager::instance.get()) a->Play(sound, loop);
}
void pause(const char* sound) {
  if (AudioManager* a = AudioManager::instance.get()) a->Pause(sound);
}
}  // namespace

void Timer::fields(pf::FieldVisitor& v) {
  pf::field(v, "timerText", timerText);
  pf::field(v, "leveltime", leveltime);
  pf::field(v, "totalTime", totalTime);
  pf::field(v, "visualTimeRemaining", visualTimeRemaining);
  pf::field(v, "extraTimeForVisuals", extraTimeForVisuals);
  pf::field(v, "hasPlayedLessTime", hasPlayedLessTime);
}

void Timer::onStart() {
  const int pieces = GameManager::instance ? GameManager::instance->totalcount : 0;
  leveltime = static_cast<float>(kSecondsPerPiece * pieces + kBaseSeconds);
  timerIsRunning = true;
  timerText = UIManager::INSTANCE ? UIManager::INSTANCE->TimerText : nullptr;
  // A budget of 0 or less (a negative piece count) keeps whatever the last level left.
  if (leveltime > 0) timeRemaining = leveltime;
  totalTime = timeRemaining;
  visualTimeRemaining = timeRemaining + extraTimeForVisuals;
  display();
}

void Timer::onUpdate() {
  if (timerIsRunning && clockBeaten()) timerIsRunning = false;
  if (!timerIsRunning) {
    // Stopped (freeze, win, time up): a looping warning falls silent.
    pause("LessTime");
    pause("TimeUp");
    return;
  }
  if (timeRemaining > 0) {
    timeRemaining = std::max(0.0f, timeRemaining - pf::time().deltaTime());
    display();
    if (timeRemaining < kLowTime) {
      pulse();
      if (!hasPlayedLessTime) {
        play("LessTime", false);
        hasPlayedLessTime = true;
      }
    }
    return;
  }
  // The frame after the one that reached 00:00.
  pause("LessTime");
  hasPlayedLessTime = true;
  play("TimeUp", false);
  if (UIManager* ui = UIManager::INSTANCE.get()) ui->CallFail();
  if (pf::TextLabel* label = timerText.get()) label->setText("0");
  pf::log().info("Time has run out!");
  timeRemaining = 0;
  timerIsRunning = false;
}

void Timer::display() {
  pf::TextLabel* label = timerText.get();
  if (!label) return;
  const int minutes = static_cast<int>(std::floor(timeRemaining / 60));
  const int seconds = static_cast<int>(std::floor(std::fmod(timeRemaining, 60.0f)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  label->setText(text);
}

void Timer::pulse() {
  pf::TextLabel* label = timerText.get();
  if (!label) return;
  const float wave = std::sin(kTwoPi * pf::time().time());
  const float s = 1 + kPulseAmplitude * wave;
  label->gameObject().setLocalScale({s, s, s});
  const float red = std::clamp(0.5f + 0.5f * wave, 0.0f, 1.0f);
  label->color = {red, 0, 0, 1};
}

void Timer::PauseTimerForSeconds(float duration) { startRoutine(pauseFor(duration)); }

pf::Routine Timer::pauseFor(float duration) {
  timerIsRunning = false;
  co_await pf::WaitSeconds{duration};
  // Cleared or won during the freeze: the countdown stays stopped for good.
  if (clockBeaten()) co_return;
  timerIsRunning = true;
  if (UIManager* ui = UIManager::INSTANCE.get())
    if (pf::TextLabel* label = ui->TimerText.get()) pf::colorTo(*label, kBlack, kBackToBlackSeconds);
  if (!(timeRemaining > 0)) {
    pause("NormalTime");
    pause("LessTime");
    pause("TimeUp");
  } else if (timeRemaining <= kLowTime) {
    pause("NormalTime");
    play("LessTime", true);
  }
}
