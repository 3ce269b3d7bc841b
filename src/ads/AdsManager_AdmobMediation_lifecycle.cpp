// The application's pause and resume: game time and the game's sound stand still while the
// application is in the background (under a full-screen ad, too), and the screen is put back in
// order on return.
#include "ads/AdsManager_AdmobMediation.h"

#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/scene/object.h"

namespace {
/// Real seconds after a return from an ad before the time scale comes back.
constexpr float kResumeDelay = 0.1f;
}  // namespace

void AdsManager_AdmobMediation::pauseOrResume(bool paused) {
  auto& time = pf::time();
  auto& audio = pf::audio();
  if (paused) {
    // A second pause before the resume (the device sleeping under an ad) must not save the
    // paused state over the game's own.
    if (backgrounded_) return;
    backgrounded_ = true;
    lastTimeScale = time.timeScale();
    time.setTimeScale(0);
    // The game's own pause of its sound (the pause screen's), apart from the engine's pause of
    // everything while in the background, which the engine undoes by itself.
    lastAudioListenerState = audio.listenerPaused();
    audio.setListenerPaused(true);
    return;
  }
  if (!backgrounded_) return;
  backgrounded_ = false;
  pf::Object* backdrop = LoadingAdBG();
  if (backdrop && backdrop->activeSelf()) {
    if (IsAdmobShowingFullScreenAd) {
      // Away before the show step ran: the show step still comes.
      time.setTimeScale(lastTimeScale);
      audio.setListenerPaused(lastAudioListenerState);
      return;
    }
    HideLoadingAdBG();
    ActionsPerformWithDelay(
        [this] {
          AfterLoadingBGBannerToShow();
          pf::time().setTimeScale(lastTimeScale);
        },
        kResumeDelay);
    audio.setListenerPaused(lastAudioListenerState);
    return;
  }
  time.setTimeScale(lastTimeScale);
  audio.setListenerPaused(lastAudioListenerState);
}

void AdsManager_AdmobMediation::onApplicationPause(bool paused) {
  const bool wasBackgrounded = backgrounded_;
  pauseOrResume(paused);
  // The application-state notifier: a return to the foreground may bring an app-open ad.
  if (!paused && wasBackgrounded && isAppOpenStateChangeEventRegistered) OnAppStateChanged(true);
}
