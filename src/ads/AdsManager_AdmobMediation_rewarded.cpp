// Rewarded ads and the reward dispatch.
#include "ads/AdsManager_AdmobMediation.h"

#include "platform/ads/mediation_network.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"

using pf::ads::FullScreenAd;

namespace {
/// Real seconds between an earned reward and its grant.
constexpr float kGrantDelay = 0.2f;
// The power-ups' charge counters (preference keys), raised by one before the power-up is used.
constexpr const char* kFreezeCharges = "Freezcount";
constexpr const char* kUnscrewCharges = "Unscrewcount";
}  // namespace

std::array<AdsManager_AdmobMediation::RewardReceiver, 5> AdsManager_AdmobMediation::rewardReceivers_;

// A later call for the same kind replaces the earlier receiver; a kind whose value is 5 or more is
// ignored.
void AdsManager_AdmobMediation::setRewardReceiver(::videoConditions kind, pf::Component& owner,
                                                  std::function<void()> grant) {
  const auto i = static_cast<std::size_t>(kind);
  if (i < rewardReceivers_.size()) rewardReceivers_[i] = {&owner, std::move(grant)};
}

void AdsManager_AdmobMediation::clearRewardReceivers() { rewardReceivers_ = {}; }

// Null for a kind out of range, an owner no longer there or an empty function. The pointer leads
// into the shared slot, so use it at once: a new registration or clearRewardReceivers changes what
// it points to.
const std::function<void()>* AdsManager_AdmobMediation::receiverOf(::videoConditions kind) {
  const auto i = static_cast<std::size_t>(kind);
  if (i >= rewardReceivers_.size() || !rewardReceivers_[i].owner.get() || !rewardReceivers_[i].grant) return nullptr;
  return &rewardReceivers_[i].grant;
}

// Picks one of three routes: a rewarded interstitial asked for by name, the same kind as a
// fallback when memory is at or below NoRewardedInterstitialAbove, or a rewarded video. A request
// for an interstitial whose identifier is switched off or invalid drops through to the video
// route.
void AdsManager_AdmobMediation::LoadRewardedAd(RewardedType rewardedType) {
  if (!IsInternetConnection() || !CheckInitialization(false) || IsLowMemory(NoAnyRewardedBelow)) return;
  // One rewarded request at a time, a rewarded interstitial still loading included.
  if (rewardedAd || rewardedInterstitialAd || rewardedInterstitialLoading_) return;
  try {
    const bool interstitialAllowed = isRewardedInterstitialIdAvailable || isTestMode;
    if (rewardedType == RewardedType::rewardedInterstitial && interstitialAllowed &&
        IsValidID(rewardedInterstitialID, "rewardedInterstitial")) {
      loadRewardedInterstitialFor(true);
      return;
    }
    if (IsLowMemory(NoRewardedInterstitialAbove) && interstitialAllowed &&
        IsValidID(rewardedInterstitialID, "rewardedInterstitial")) {
      loadRewardedInterstitialFor(false);
      return;
    }
    const std::string K(enumName(rewardedType));
    if ((isRewardedVideoIdAvailable || isTestMode) && IsValidID(rewardedID, K)) {
      auto ad = pf::engine().mediation().createRewarded(rewardedID);
      // Stored before the handlers and the load: the failure handler recognises its ad by
      // comparing it with rewardedAd, and a second LoadRewardedAd must find the slot taken.
      rewardedAd = ad;
      attachRewardedHandlers(ad, K);
      ad->load();
      SendAnalytics(EventName::Ad_RewardedVideo, ParameterKey::myParameter, ParameterValue::AdRequestSend);
      ShowDebugLog(K + " Request send");
      watchLoad(ad, &AdsManager_AdmobMediation::rewardedAd, EventName::Ad_RewardedVideo, K);
    }
  } catch (...) {
  }
}

// Starts a load that either the network's callback or the time-out ends, whichever runs first.
// sendEvent governs only the request event; success, failure and time-out go to SendAnalytics
// either way.
void AdsManager_AdmobMediation::loadRewardedInterstitialFor(bool sendEvent) {
  rewardedInterstitialLoading_ = true;
  // The number ties callback and time-out to this request: if request 3 times out the counter goes
  // to 4, so a late callback still carrying 3 destroys its ad instead of storing it.
  const std::uint64_t request = ++rewardedInterstitialRequest_;
  auto alive = alive_;
  pf::engine().mediation().loadRewardedInterstitial(
      rewardedInterstitialID, [this, alive, request](std::shared_ptr<FullScreenAd> ad, const pf::ads::AdError* error) {
        if (!alive->load()) return;
        std::optional<pf::ads::AdError> copy;
        if (error) copy = *error;
        post([this, request, ad = std::move(ad), copy]() mutable {
          if (request != rewardedInterstitialRequest_) {  // given up by its time-out
            if (ad) ad->destroy();
            return;
          }
          rewardedInterstitialLoading_ = false;
          RewardedInterstitialCallback(std::move(ad), copy ? &*copy : nullptr);
        });
      });
  if (sendEvent)
    SendAnalytics(EventName::Ad_RewardedInterstitial, ParameterKey::myParameter, ParameterValue::AdRequestSend);
  ShowDebugLog("rewardedInterstitial Request send");
  ActionsPerformWithDelay(
      [this, request] {
        if (request != rewardedInterstitialRequest_ || !rewardedInterstitialLoading_) return;
        // Raising the counter disowns the request; clearing the flag lets LoadRewardedAd start a
        // new one.
        ++rewardedInterstitialRequest_;
        rewardedInterstitialLoading_ = false;
        ShowDebugLog("Rewarded Interstitial Load timed out");
        SendAnalytics(EventName::Ad_RewardedInterstitial, ParameterKey::myParameter, ParameterValue::AdRequestFail);
      },
      kLoadTimeoutSeconds);
}

void AdsManager_AdmobMediation::RewardedInterstitialCallback(std::shared_ptr<FullScreenAd> ad,
                                                            const pf::ads::AdError* error) {
  if (!ad || error) {
    ShowDebugLog("Rewarded Interstitial Failed To Load. error :" + (error ? error->message : std::string()));
    rewardedInterstitialAd.reset();
    SendAnalytics(EventName::Ad_RewardedInterstitial, ParameterKey::myParameter, ParameterValue::AdRequestFail);
    return;
  }
  ShowDebugLog("Rewarded Interstitial Loaded");
  SendAnalytics(EventName::Ad_RewardedInterstitial, ParameterKey::myParameter, ParameterValue::AdRequestSuccess);
  rewardedInterstitialAd = ad;
  // The handlers hold the ad weakly: a strong reference inside the ad's own handlers would form a
  // cycle and keep it alive for ever.
  std::weak_ptr<FullScreenAd> weak = ad;
  auto alive = alive_;
  // One Grant per loaded ad, so a repeated earned-reward callback pays only once.
  auto grant = std::make_shared<Grant>();
  auto& h = ad->handlers;
  h.failedToShow = [this, alive, weak](const pf::ads::AdError& e) {
    if (!alive->load()) return;
    ShowDebugLog("Rewarded Interstitial Failed To Present. error :" + e.message);
    SendAnalytics(EventName::Ad_RewardedInterstitial, ParameterKey::myParameter, ParameterValue::AdRequestFail);
    post([this, weak] {
      auto mine = weak.lock();
      if (mine && rewardedInterstitialAd == mine) rewardedInterstitialAd.reset();
      HideLoadingAdBG();
      showFinished(mine);
    });
  };
  h.closed = [this, alive, weak] {
    if (!alive->load()) return;
    post([this, weak] {
      auto mine = weak.lock();
      if (mine && rewardedInterstitialAd == mine) rewardedInterstitialAd.reset();
      showFinished(mine);
      // The reload is a task of its own after showFinished, and it needs the emptied slot, since
      // LoadRewardedAd turns back while an ad is held. It asks for a video even after a rewarded
      // interstitial.
      if (isAutoReload && isRewardedReloadAfterShow) post([this] { LoadRewardedAd(RewardedType::rewardedVideo); });
    });
  };
  h.opening = [this, alive, weak] {
    if (!alive->load()) return;
    post([this, weak] {
      IsAppOpenCanShow = false;
      if (auto mine = weak.lock(); mine && show_.ad == mine) show_.stage = ShowStage::OnScreen;
    });
  };
  h.paid = [this, alive](const pf::ads::AdValue& value) {
    if (alive->load())
      SendAnalytics(EventName::Ad_RewardedInterstitial, ParameterKey::ECPM, static_cast<double>(value.valueMicros));
  };
  // The show's earned-reward callback.
  h.earnedReward = [this, alive, weak, grant](const pf::ads::Reward&) {
    if (!alive->load()) return;
    post([this, weak, grant] {
      grantOnce(grant);
      auto mine = weak.lock();
      if (mine && rewardedInterstitialAd == mine) rewardedInterstitialAd.reset();
      ShowDebugLog("Rewarded Interstitial Show");
    });
  };
}

// Unlike RewardedInterstitialCallback, which gets an ad that is already loaded, this runs before
// load(), so it sets the loaded and failedToLoad handlers as well.
void AdsManager_AdmobMediation::attachRewardedHandlers(const std::shared_ptr<FullScreenAd>& ad, const std::string& T) {
  std::weak_ptr<FullScreenAd> weak = ad;
  auto alive = alive_;
  auto grant = std::make_shared<Grant>();
  auto& h = ad->handlers;
  h.loaded = [this, alive, T] {
    if (!alive->load()) return;
    ShowDebugLog(T + " Loaded");
    SendAnalytics(EventName::Ad_RewardedVideo, ParameterKey::myParameter, ParameterValue::AdRequestSuccess);
  };
  h.failedToLoad = [this, alive, weak, T](const pf::ads::AdError& e) {
    if (!alive->load()) return;
    ShowDebugLog(T + " Failed To Load. error :" + e.message);
    SendAnalytics(EventName::Ad_RewardedVideo, ParameterKey::myParameter, ParameterValue::AdRequestFail);
    post([this, weak] {
      // Only this handler's own ad is forgotten: a newer request stays.
      auto mine = weak.lock();
      if (!mine || rewardedAd != mine) return;
      mine->destroy();
      rewardedAd.reset();
    });
  };
  h.opening = [this, alive, weak] {
    if (!alive->load()) return;
    post([this, weak] {
      IsAppOpenCanShow = false;
      if (auto mine = weak.lock(); mine && show_.ad == mine) show_.stage = ShowStage::OnScreen;
    });
  };
  h.paid = [this, alive](const pf::ads::AdValue& value) {
    if (alive->load()) SendAnalytics(EventName::Ad_RewardedVideo, ParameterKey::ECPM, static_cast<double>(value.valueMicros));
  };
  h.earnedReward = [this, alive, weak, grant](const pf::ads::Reward&) {
    if (!alive->load()) return;
    post([this, weak, grant] {
      grantOnce(grant);
      auto mine = weak.lock();
      // Once paid, the ad leaves its slot even if it has not closed yet; the show keeps its own
      // reference in show_.ad.
      if (mine && rewardedAd == mine) rewardedAd.reset();
    });
  };
  h.closed = [this, alive, weak] {
    if (!alive->load()) return;
    post([this, weak] {
      auto mine = weak.lock();
      if (mine && rewardedAd == mine) rewardedAd.reset();
      showFinished(mine);
      if (isAutoReload && isRewardedReloadAfterShow) post([this] { LoadRewardedAd(RewardedType::rewardedVideo); });
    });
  };
  h.failedToShow = [this, alive, weak, T](const pf::ads::AdError& e) {
    if (!alive->load()) return;
    ShowDebugLog(T + " Failed To Load. error :" + e.message);
    SendAnalytics(EventName::Ad_RewardedVideo, ParameterKey::myParameter, ParameterValue::AdRequestFail);
    post([this, weak] {
      auto mine = weak.lock();
      if (mine) mine->destroy();
      if (mine && rewardedAd == mine) rewardedAd.reset();
      // An ad that is already gone still leaves a screen to restore; a different ad in show_
      // belongs to another show, which must not be disturbed.
      if (!mine || show_.ad == mine) restoreAfterShow();
    });
  };
}

// A rewarded video in its slot may still be loading, so it is asked; a rewarded interstitial is
// stored only after its load succeeded, so its presence is enough.
bool AdsManager_AdmobMediation::IsRewardedLoaded() const {
  if (rewardedAd) return rewardedAd->isLoaded();
  return rewardedInterstitialAd != nullptr;
}

bool AdsManager_AdmobMediation::IsRewardedLoaded(CustomNetworks networkType) const {
  return networkType == CustomNetworks::Admob && IsRewardedLoaded();
}

// Takes the show through Waiting, with the loading backdrop up, to Asked once the show step calls
// show(); the opening handler then sets OnScreen. The refusals come before any show state is
// written, so a refused call leaves the earlier action in place.
void AdsManager_AdmobMediation::ShowRewardedAd(std::function<void()> actionAfterReward) {
  if (!IsInternetConnection() || IsLowMemory(NoAnyRewardedBelow) || !IsRewardedLoaded()) return;
  // One full-screen show at a time: a second tap while one is on its way does nothing.
  if (fullScreenBusy()) return;
  // Replaced at every show, so a callback meant for an earlier ad never rides on this one.
  actionGetReward = std::move(actionAfterReward);
  ShowLoadingAdBG();
  IsAdmobShowingFullScreenAd = true;
  IsAppOpenCanShow = false;
  show_ = {ShowStage::Waiting, nullptr, pf::time().timeScale(), true};
  startShowStep([this] {
    // Taken back as the step begins: until here the flag tells pauseOrResume that a return to the
    // foreground must leave the backdrop up for the show still to come.
    IsAdmobShowingFullScreenAd = false;
    // Read again, because the time scale may have changed during the wait.
    show_.timeScale = pf::time().timeScale();
    if (rewardedAd) {
      show_.ad = rewardedAd;
      show_.stage = ShowStage::Asked;
      rewardedAd->show();
      ShowDebugLog("Rewarded Show");
    } else if (rewardedInterstitialAd) {
      show_.ad = rewardedInterstitialAd;
      show_.stage = ShowStage::Asked;
      rewardedInterstitialAd->show();
    } else {
      restoreAfterShow();  // nothing left to show
    }
  });
}

void AdsManager_AdmobMediation::grantOnce(const std::shared_ptr<Grant>& grant) {
  if (grant->granted) return;
  grant->granted = true;
  GetReward();
}

// After kGrantDelay the reward tied to videoConditions is given first, and the action handed to
// ShowRewardedAd runs second.
void AdsManager_AdmobMediation::GetReward() {
  ActionsPerformWithDelay(
      [this] {
        GetRewardCustomCode();
        ShowDebugLog("GetReward()");
        // Cleared before it runs: whatever it does, it runs once.
        std::function<void()> action = std::move(actionGetReward);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        actionGetReward = nullptr;
        if (action) action();
      },
      kGrantDelay);
}

// Also called by AdsManager_Backup for its own rewarded ads, there at once and without
// actionGetReward.
void AdsManager_AdmobMediation::GetRewardCustomCode() {
  // The charge of a power-up is the player's once the ad was watched: it is kept even when the
  // level that asked for it is gone (it waits for the next level's power-up).
  auto& prefs = pf::prefs();
  // The unqualified name is the member holding the current kind, ::videoConditions the enum. A
  // missing counter counts as 0, so the first reward stores 1, and one on top of 2 stores 3.
  if (videoConditions == ::videoConditions::FreezTimer)
    prefs.setInt(kFreezeCharges, prefs.getInt(kFreezeCharges, 0) + 1);
  if (videoConditions == ::videoConditions::Unscrew)
    prefs.setInt(kUnscrewCharges, prefs.getInt(kUnscrewCharges, 0) + 1);
  // By the kind written last; when its receiver is not in the scene, nothing more is granted.
  if (const std::function<void()>* grant = receiverOf(videoConditions)) (*grant)();
}
