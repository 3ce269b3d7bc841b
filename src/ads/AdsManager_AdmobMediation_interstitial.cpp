// Interstitials, the loading backdrop, and the steps every full-screen show shares.
#include "ads/AdsManager_AdmobMediation.h"

#include "ads/AdsManager_Backup.h"

#include "platform/ads/mediation_network.h"
#include "platform/engine.h"
#include "platform/scene/object.h"

using pf::ads::FullScreenAd;

namespace {
/// Real seconds after which the loading backdrop goes by itself.
constexpr float kBackdropLongest = 4;
// Has to match the name of a direct child of the manager's object, since LoadingAdBG searches by
// it.
constexpr const char* kBackdropName = "loadingAdBG";
}  // namespace

// A normal request may end as a static one: that happens when the normal unit is unavailable
// outside test mode, or when memory is below NoInterstitialStaticAbove.
void AdsManager_AdmobMediation::LoadInterstitial(InterstitialType type) {
  if (adsRemoved() || !IsInternetConnection() || !CheckInitialization(false) || IsLowMemory(NoAnyInterstitialBelow))
    return;
  if (type == InterstitialType::interstitial) {
    if (isInterstitialIdAvailable || isTestMode) {
      // A filled slot may hold an ad that is still loading or one that is ready; either way a
      // second request would throw it away.
      if (interstitial) return;
      if (!IsLowMemory(NoInterstitialStaticAbove)) {
        Load_Interstitial_Internal();
        return;
      }
    }
    type = InterstitialType::interstitialStatic;  // short of memory, or no normal unit
  }
  if (type == InterstitialType::interstitialStatic && (isInterstitialStaticIdAvailable || isTestMode) &&
      !interstitialStatic)
    Load_Interstitial_static_Internal();
}

void AdsManager_AdmobMediation::Load_Interstitial_Internal() {
  try {
    if (!IsValidID(interstitialID, "interstitial")) return;
    auto ad = pf::engine().mediation().createInterstitial(interstitialID);
    // Put in the slot before load(), because the handlers and watchLoad recognise an ad by finding
    // it there.
    interstitial = ad;
    attachInterstitialHandlers(ad, InterstitialType::interstitial);
    ad->load();
    ShowDebugLog("interstitial Request Send");
    SendAnalytics(EventName::Ad_Interstitial, ParameterKey::myParameter, ParameterValue::AdRequestSend);
    // Frees the slot if no answer ever comes; otherwise the check in LoadInterstitial would turn
    // down every later request.
    watchLoad(ad, &AdsManager_AdmobMediation::interstitial, EventName::Ad_Interstitial, "interstitial");
  } catch (...) {
  }
}

void AdsManager_AdmobMediation::Load_Interstitial_static_Internal() {
  try {
    if (!IsValidID(interstitialStaticID, "interstitialStatic")) return;
    auto ad = pf::engine().mediation().createInterstitial(interstitialStaticID);
    interstitialStatic = ad;
    attachInterstitialHandlers(ad, InterstitialType::interstitialStatic);
    ad->load();
    ShowDebugLog("interstitialStatic Request Send");
    SendAnalytics(EventName::Ad_InterstitialStatic, ParameterKey::myParameter, ParameterValue::AdRequestSend);
    watchLoad(ad, &AdsManager_AdmobMediation::interstitialStatic, EventName::Ad_InterstitialStatic,
              "interstitialStatic");
  } catch (...) {
  }
}

void AdsManager_AdmobMediation::attachInterstitialHandlers(const std::shared_ptr<FullScreenAd>& ad,
                                                           InterstitialType type) {
  const bool isStatic = type == InterstitialType::interstitialStatic;
  const std::string T(enumName(type));
  const EventName event = isStatic ? EventName::Ad_InterstitialStatic : EventName::Ad_Interstitial;
  auto field = isStatic ? &AdsManager_AdmobMediation::interstitialStatic : &AdsManager_AdmobMediation::interstitial;
  std::weak_ptr<FullScreenAd> weak = ad;
  auto alive = alive_;
  // Only this handler's own ad is forgotten: a late event of an old ad leaves a newer one be.
  auto forget = [this, weak, field] {
    // The ad is returned even when the slot holds another one, so callers can still match it
    // against show_. Null means the ad no longer exists.
    auto mine = weak.lock();
    if (mine && this->*field == mine) (this->*field).reset();
    return mine;
  };
  auto& h = ad->handlers;
  h.closed = [this, alive, forget, isStatic, T] {
    if (!alive->load()) return;
    if (!isStatic) ShowDebugLog(T + " Closed");
    post([this, forget] {
      showFinished(forget());
      // Posted once more, so the reload starts after this step has ended. It always asks for the
      // normal type, and LoadInterstitial may turn that into the static one.
      if (isAutoReload && isInterstitialReloadAfterShow) post([this] { LoadInterstitial(InterstitialType::interstitial); });
    });
  };
  h.failedToLoad = [this, alive, forget, event, T](const pf::ads::AdError& e) {
    if (!alive->load()) return;
    ShowDebugLog(T + " Failed To Load. error :" + e.message);
    SendAnalytics(event, ParameterKey::myParameter, ParameterValue::AdRequestFail);
    post([forget] { forget(); });
  };
  h.failedToShow = [this, alive, forget, event, T](const pf::ads::AdError& e) {
    if (!alive->load()) return;
    ShowDebugLog(T + " Failed To Show. error :" + e.message);
    post([this, forget] {
      auto mine = forget();
      // With the ad already gone it cannot be matched, so the game is restored anyway instead of
      // staying behind the backdrop. A failure of an ad that is not the current show leaves that
      // show alone.
      if (!mine || show_.ad == mine) restoreAfterShow();
    });
    SendAnalytics(event, ParameterKey::myParameter, ParameterValue::AdRequestFail);
  };
  h.loaded = [this, alive, event, T] {
    if (!alive->load()) return;
    ShowDebugLog(T + " Loaded");
    SendAnalytics(event, ParameterKey::myParameter, ParameterValue::AdRequestSuccess);
  };
  h.opening = [this, alive, weak] {
    if (!alive->load()) return;
    post([this, weak] {
      IsAppOpenCanShow = false;
      // Moving on from Asked matters: AutomaticDisableLoadingBG frees a show still at Asked, but
      // one on screen keeps fullScreenBusy true until it closes.
      if (auto mine = weak.lock(); mine && show_.ad == mine) show_.stage = ShowStage::OnScreen;
    });
  };
  h.paid = [this, alive, event](const pf::ads::AdValue& value) {
    if (alive->load()) SendAnalytics(event, ParameterKey::ECPM, static_cast<double>(value.valueMicros));
  };
}

bool AdsManager_AdmobMediation::IsInterstitialLoaded_internal(InterstitialType interstitialType) const {
  const auto& ad = interstitialType == InterstitialType::interstitial ? interstitial : interstitialStatic;
  return ad && ad->isLoaded();
}

// A static ad also answers for the normal type, because ShowInterstitial falls back to it in the
// same way.
bool AdsManager_AdmobMediation::IsInterstitialLoaded(InterstitialType interstitialType) const {
  if (interstitialType == InterstitialType::interstitial)
    return IsInterstitialLoaded_internal(InterstitialType::interstitial) ||
           IsInterstitialLoaded_internal(InterstitialType::interstitialStatic);
  return IsInterstitialLoaded_internal(InterstitialType::interstitialStatic);
}

bool AdsManager_AdmobMediation::IsInterstitialLoaded(CustomNetworks networkType) const {
  return networkType == CustomNetworks::Admob && IsInterstitialLoaded(InterstitialType::interstitial);
}

// Works in two parts: the backdrop and the Waiting stage at once, the ad itself after
// loadingAdTimeDelay. If the normal ad is still loading but the static one is ready, the static
// one is shown.
void AdsManager_AdmobMediation::ShowInterstitial(InterstitialType interstitialType, float afterAdTimeScale) {
  if (adsRemoved() || !IsInternetConnection() || IsLowMemory(NoAnyInterstitialBelow)) return;
  // One full-screen show at a time: the splash asking on every frame shows one ad, once.
  if (fullScreenBusy()) return;
  bool useStatic = false;
  if (interstitialType == InterstitialType::interstitial && IsInterstitialLoaded_internal(InterstitialType::interstitial)) {
    useStatic = false;
  } else if (IsInterstitialLoaded_internal(InterstitialType::interstitialStatic)) {
    useStatic = true;
  } else {
    // With no ad to wait for, the caller's time scale is applied straight away and the game goes
    // on.
    pf::time().setTimeScale(afterAdTimeScale);
    return;
  }
  ShowLoadingAdBG();
  IsAdmobShowingFullScreenAd = true;
  IsAppOpenCanShow = false;
  pf::time().setTimeScale(afterAdTimeScale);
  // Leaving Idle here is what turns away further requests during the delay, before the network has
  // been asked for anything.
  show_ = {ShowStage::Waiting, nullptr, afterAdTimeScale, false};
  startShowStep([this, useStatic] {
    IsAdmobShowingFullScreenAd = false;
    ShowDebugLog(useStatic ? "Interstitial Static Show" : "Interstitial Show");
    // The time scale the game holds now (a fail screen has set 0 meanwhile) is the one a failed
    // show puts back.
    show_.timeScale = pf::time().timeScale();
    const auto& ad = useStatic ? interstitialStatic : interstitial;
    // The slot was full when the show was accepted, but a handler may have emptied it during the
    // delay.
    if (!ad) {
      restoreAfterShow();
      return;
    }
    // Set before show(), so that an event arriving at once is matched to this show.
    show_.ad = ad;
    show_.stage = ShowStage::Asked;
    ad->show();
  });
}

// ---- Steps every full-screen show shares ----

bool AdsManager_AdmobMediation::fullScreenBusy() const {
  // Any stage but Idle counts, including the wait behind the backdrop. The backup manager is asked
  // as well, and counts as not showing when there is none.
  if (show_.stage != ShowStage::Idle) return true;
  const AdsManager_Backup* backup = AdsManager_Backup::Instance.get();
  return backup && backup->showing();
}

void AdsManager_AdmobMediation::startShowStep(std::function<void()> step) {
  showStep_ = ActionsPerformWithDelay(std::move(step), loadingAdTimeDelay);
}

// Undoes a show that did not happen: backdrop off, banner back, time scale restored. show_ is
// cleared last because the time scale is read from it.
void AdsManager_AdmobMediation::restoreAfterShow() {
  HideLoadingAdBG();
  AfterLoadingBGBannerToShow();
  pf::time().setTimeScale(show_.timeScale);
  IsAdmobShowingFullScreenAd = false;
  show_ = {};
}

// Frees the next show, but only for the ad being shown; a late close of an older ad leaves the
// current show running. A null ad cannot be compared and clears it too.
void AdsManager_AdmobMediation::showFinished(const std::shared_ptr<FullScreenAd>& ad) {
  if (!ad || show_.ad == ad) show_ = {};
}

void AdsManager_AdmobMediation::watchLoad(const std::shared_ptr<FullScreenAd>& ad,
                                          std::shared_ptr<FullScreenAd> AdsManager_AdmobMediation::*field,
                                          EventName event, const std::string& T) {
  std::weak_ptr<FullScreenAd> weak = ad;
  ActionsPerformWithDelay(
      [this, weak, field, event, T] {
        auto mine = weak.lock();
        // The timer is not cancelled when a load succeeds, so it checks here instead: an ad that
        // is gone, replaced, loaded or being shown is left alone.
        if (!mine || this->*field != mine || mine->isLoaded() || show_.ad == mine) return;
        mine->destroy();
        (this->*field).reset();
        ShowDebugLog(T + " Load timed out");
        SendAnalytics(event, ParameterKey::myParameter, ParameterValue::AdRequestFail);
      },
      kLoadTimeoutSeconds);
}

// ---- The loading backdrop ----

pf::Object* AdsManager_AdmobMediation::LoadingAdBG() {
  // The children are searched only while the reference gives no object. The result may be null,
  // which is why every caller tests it.
  if (pf::Object* cached = LoadingAdsBGRef.get()) return cached;
  pf::Object* found = nullptr;
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (pf::Object* c = gameObject().child(i); c && c->name() == kBackdropName) {
      found = c;
      break;
    }
  LoadingAdsBGRef = found;
  if (!found)
    pf::log().error("The loading backdrop '{}' cannot be found under '{}'", kBackdropName, gameObject().name());
  return found;
}

void AdsManager_AdmobMediation::ShowLoadingAdBG() {
  if (isSmallBannerShow || isLargeBannerShow) {
    // The banner goes with the backdrop (its show flag stays) and comes back when it goes.
    afterLoadingBannerShowAction = [this](BannerType banner, int pos) { ShowBanner(banner, pos); };
    if (isSmallBannerShow) HideSmallBanner(true);
    if (isLargeBannerShow) HideLargeBanner(true);
  }
  if (pf::Object* bg = LoadingAdBG()) bg->setActive(true);
  // A countdown left from an earlier show would take the new backdrop away too soon, so it starts
  // again from the full time.
  if (tempAutomaticDisableLoadingBG) stopRoutine(tempAutomaticDisableLoadingBG);
  tempAutomaticDisableLoadingBG = startRoutine(AutomaticDisableLoadingBG(kBackdropLongest));
}

pf::Routine AdsManager_AdmobMediation::AutomaticDisableLoadingBG(float timeDuaration) {
  // Real seconds, so a game paused with time scale 0 still gets rid of the backdrop.
  co_await pf::WaitRealSeconds{timeDuaration};
  tempAutomaticDisableLoadingBG = 0;  // this routine is ending: nothing to stop any more
  // A show the network never put up does not hold the next one off.
  if (show_.stage == ShowStage::Asked) show_ = {};
  // If something else has already taken the backdrop down, its banner was dealt with then and is
  // not shown a second time.
  if (pf::Object* bg = LoadingAdBG(); bg && bg->activeSelf()) {
    HideLoadingAdBG();
    AfterLoadingBGBannerToShow();
  }
}

void AdsManager_AdmobMediation::HideLoadingAdBG() {
  if (pf::Object* bg = LoadingAdBG()) bg->setActive(false);
  if (tempAutomaticDisableLoadingBG) stopRoutine(tempAutomaticDisableLoadingBG);
}

// The flags are read now, not when the backdrop went up: a banner dismissed with HideBanners in
// the meantime stays hidden.
void AdsManager_AdmobMediation::AfterLoadingBGBannerToShow() {
  if (afterLoadingBannerShowAction) {
    if (isSmallBannerShow) {
      afterLoadingBannerShowAction(BannerType::SmallBannerType, lastSmallBannerPosition);
    } else if (isLargeBannerShow) {
      afterLoadingBannerShowAction(BannerType::LargeBannerType, lastLargeBannerPosition);
    }
  }
  // While this is set, onApplicationFocus leaves the banner alone; clearing it gives the focus
  // that job back.
  afterLoadingBannerShowAction = nullptr;
  // Lifts the hold that the show placed on app-open ads, so the next return to the game may bring
  // one.
  IsAppOpenCanShow = true;
}
