// App-open ads: loaded at the first start-up (and again after each one when reloading is on),
// shown when the player comes back to the game from elsewhere, never on return from one of the
// manager's own full-screen ads.
#include "ads/AdsManager_AdmobMediation.h"

#include "platform/ads/mediation_network.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"

using pf::ads::FullScreenAd;

namespace {
/// Real seconds after a return that found app-open ads held off before the next return may show one.
constexpr float kAppOpenHoldOff = 1;
}  // namespace

void AdsManager_AdmobMediation::CheckRequestAppOpenAdOrResessionAd() {
  auto& prefs = pf::prefs();
  if (prefs.getInt("isResession", 0) == 0) {
    if (isAutoInitilize && isAppOpenLoadedOnInitilization) LoadAppOpenAd();
  } else {
    if (isAutoInitilize && isInterstitialStaticLoadedOnInitilization)
      LoadInterstitial(InterstitialType::interstitialStatic);
    if (isAutoReload && isAppOpenReloadAfterShow) ActionsPerformWithDelay([this] { LoadAppOpenAd(); }, 5);
  }
  prefs.setInt("isResession", 1);
}

void AdsManager_AdmobMediation::LoadAppOpenAd() {
  try {
    if (adsRemoved() || !IsInternetConnection() || !CheckInitialization(false) || IsLowMemory(NoAppOpenBelow)) return;
    if (!isAppOpenIdAvailable && !isTestMode) return;
    if (!IsValidID(appOpenID, "App Open")) return;
    ShowDebugLog("AppOpen Send Request");
    SendAnalytics(EventName::Ad_AppOpen, ParameterKey::myParameter, ParameterValue::AdRequestSend);
    auto ad = pf::engine().mediation().createAppOpen(appOpenID);
    attachAppOpenHandlers(ad);
    ad->load();
    if (isAutoReload && isAppOpenReloadAfterShow && !isAppOpenStateChangeEventRegistered)
      isAppOpenStateChangeEventRegistered = true;
  } catch (...) {
  }
}

void AdsManager_AdmobMediation::attachAppOpenHandlers(const std::shared_ptr<FullScreenAd>& ad) {
  std::weak_ptr<FullScreenAd> weak = ad;
  auto alive = alive_;
  // The request waits in appOpenLoading_; appOpenAd takes it only once it has loaded, so a failed
  // reload leaves a good loaded ad in place.
  if (appOpenLoading_) appOpenLoading_->destroy();
  appOpenLoading_ = ad;
  auto& h = ad->handlers;
  h.failedToLoad = [this, alive, weak](const pf::ads::AdError& e) {
    if (!alive->load()) return;
    ShowDebugLog("App Open Failed to Load. error :" + e.message);
    SendAnalytics(EventName::Ad_AppOpen, ParameterKey::myParameter, ParameterValue::AdRequestFail);
    post([this, weak] {
      if (auto mine = weak.lock(); mine && appOpenLoading_ == mine) appOpenLoading_.reset();
    });
  };
  h.loaded = [this, alive, weak] {
    if (!alive->load()) return;
    ShowDebugLog("App Open Loaded");
    SendAnalytics(EventName::Ad_AppOpen, ParameterKey::myParameter, ParameterValue::AdRequestSuccess);
    post([this, weak] {
      auto mine = weak.lock();
      if (!mine || appOpenLoading_ != mine) return;
      appOpenLoading_.reset();
      if (appOpenAd && show_.ad != appOpenAd) appOpenAd->destroy();
      appOpenAd = std::move(mine);
    });
  };
  h.paid = [this, alive](const pf::ads::AdValue& value) {
    if (alive->load()) SendAnalytics(EventName::Ad_AppOpen, ParameterKey::ECPM, static_cast<double>(value.valueMicros));
  };
  h.opening = [this, alive, weak] {
    if (!alive->load()) return;
    post([this, weak] {
      IsAppOpenCanShow = false;
      if (auto mine = weak.lock(); mine && show_.ad == mine) show_.stage = ShowStage::OnScreen;
    });
  };
  h.closed = [this, alive, weak] {
    if (!alive->load()) return;
    post([this, weak] {
      auto mine = weak.lock();
      if (mine && appOpenAd == mine) appOpenAd.reset();
      showFinished(mine);
      if (isAutoReload && isAppOpenReloadAfterShow) LoadAppOpenAd();
    });
  };
  h.failedToShow = [this, alive, weak](const pf::ads::AdError& e) {
    if (!alive->load()) return;
    ShowDebugLog("App Open Failed to Present. error :" + e.message);
    post([this, weak] {
      auto mine = weak.lock();
      if (mine && appOpenAd == mine) appOpenAd.reset();
      // The whole restore step, so the banner the backdrop hid comes back.
      if (!mine || show_.ad == mine) restoreAfterShow();
    });
  };
}

bool AdsManager_AdmobMediation::IsAppOpenAdLoaded() const { return appOpenAd != nullptr; }

bool AdsManager_AdmobMediation::IsAppOpenAdLoaded(CustomNetworks networkType) const {
  return networkType == CustomNetworks::Admob && IsAppOpenAdLoaded();
}

void AdsManager_AdmobMediation::ShowAppOpenAd() {
  if (adsRemoved() || !IsInternetConnection() || IsLowMemory(NoAppOpenBelow) || !appOpenAd) return;
  if (fullScreenBusy()) return;  // one full-screen show at a time
  ShowLoadingAdBG();
  IsAdmobShowingFullScreenAd = true;
  // Held off at once, so that the return from this very ad does not bring the next one.
  IsAppOpenCanShow = false;
  show_ = {ShowStage::Waiting, nullptr, pf::time().timeScale(), false};
  startShowStep([this] {
    IsAdmobShowingFullScreenAd = false;
    show_.timeScale = pf::time().timeScale();
    if (!appOpenAd) {
      restoreAfterShow();
      return;
    }
    show_.ad = appOpenAd;
    show_.stage = ShowStage::Asked;
    appOpenAd->show();
    ShowDebugLog("App Open Show");
    appOpenAd.reset();
  });
}

void AdsManager_AdmobMediation::OnAppStateChanged(bool foreground) {
  if (!foreground) return;
  if (IsAppOpenCanShow) {
    post([this] { ShowAppOpenAd(); });
  } else {
    ActionsPerformWithDelay([this] { IsAppOpenCanShow = true; }, kAppOpenHoldOff);
  }
}
