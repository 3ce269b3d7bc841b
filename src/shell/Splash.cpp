#include "shell/Splash.h"

#include <algorithm>
#include <memory>

#include "ads/AdsManager_AdmobMediation.h"
#include "platform/engine.h"
#include "platform/scene/scene_manager.h"
#include "shell/load_progress.h"

namespace {
/// Build index of the menu.
constexpr int kMenuScene = 1;
/// The load fraction from which the menu may replace the splash.
constexpr float kReadyFraction = 0.9f;
}  // namespace

void Splash::fields(pf::FieldVisitor& v) {
  pf::field(v, "loadingBar", loadingBar);
  pf::field(v, "percentageText", percentageText);
  pf::field(v, "minimumLoadTime", minimumLoadTime);
}

void Splash::onStart() { startRoutine(LoadAsyncScene()); }

float Splash::shownFraction(float loadProgress, float elapsedSeconds, float minimumSeconds) {
  // No minimum: the time fraction is full from the first frame and the bar follows the load.
  const float byTime = minimumSeconds > 0 ? std::clamp(elapsedSeconds / minimumSeconds, 0.0f, 1.0f) : 1.0f;
  return std::min(loadFraction(loadProgress), byTime);
}

pf::Routine Splash::LoadAsyncScene() {
  elapsed_ = 0;
  std::shared_ptr<pf::AsyncSceneLoad> load = pf::scenes().loadSceneAsync(kMenuScene);
  if (!load) co_return;  // the build has no menu: logged by the scene manager
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    elapsed_ += pf::time().scaledDeltaTicks();
    const float elapsed = static_cast<float>(pf::ticksToSeconds(elapsed_));
    const float byLoad = loadFraction(load->progress());
    const float shown = shownFraction(load->progress(), elapsed, minimumLoadTime);
    if (pf::UiImage* bar = loadingBar.get()) bar->fillAmount = shown;
    if (pf::TextLabel* text = percentageText.get()) text->setText(percentText(shown));
    showStartupInterstitial();
    if (byLoad >= kReadyFraction && elapsed >= minimumLoadTime) {
      if (pf::TextLabel* text = percentageText.get()) text->setText("100%");
      load->allowSceneActivation = true;
    }
    co_await pf::NextFrame{};
  }
}

void Splash::showStartupInterstitial() {
  AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.get();
  if (ads && ads->IsInterstitialLoaded(InterstitialType::interstitialStatic))
    ads->ShowInterstitial(InterstitialType::interstitialStatic, 1);
}
