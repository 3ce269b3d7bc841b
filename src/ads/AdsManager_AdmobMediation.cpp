/*
 * Registers one ad manager for the run and brings the mediation network up for it. onAwake
 * registers the instance and onStart starts the start-up routine, which leads through
 * CheckInitialization to InitializeAds; a good answer there schedules the first loads and starts
 * the consent flow. initilizeStatus decides whether a request may go on, and initAttempt_ tells a
 * current answer from one already given up. Network callbacks test alive_ before they use the
 * manager and carry field changes to the main thread through post. Identifier checks, delayed
 * actions and ad removal are services that other operations of the manager can call.
 */
#include "ads/AdsManager_AdmobMediation.h"

#include "ads/TestingAdmobMediation.h"

#include <algorithm>
#include <array>
#include <exception>

#include "platform/ads/banner_view.h"
#include "platform/ads/mediation_network.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/timing/main_thread_executor.h"

pf::Ref<AdsManager_AdmobMediation> AdsManager_AdmobMediation::_instance;
const AdsManager_AdmobMediation::InstanceProperty AdsManager_AdmobMediation::Instance{};

namespace {

// The mediation network's published sample identifiers, used in test mode (both banners share
// the banner sample).
constexpr const char* kSampleBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kSampleInterstitial = "ca-app-pub-3940256099942544/8691691433";
constexpr const char* kSampleInterstitialStatic = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kSampleRewarded = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kSampleRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
constexpr const char* kSampleAppOpen = "ca-app-pub-3940256099942544/9257395921";

// The consent service's test devices (hashed device identifiers).
const std::vector<std::string> kConsentTestDevices{"5C1F5E2AB8CC34815A81475B135E8A3B",
                                                   "A9F3B2C1D4E5F60718293A4B5C6D7E8F"};

// IsValidID tests for this prefix only and does not look at the digits after it.
constexpr const char* kValidPrefix = "ca-app-pub-";

}  // namespace

// The world is searched only while nothing is registered; what is found is registered, so the next
// call returns at once. The engine test comes before pf::world(), so a call made while no engine
// exists gets null.
AdsManager_AdmobMediation* AdsManager_AdmobMediation::InstanceProperty::get() const {
  if (AdsManager_AdmobMediation* m = _instance.get()) return m;
  if (!pf::Engine::exists()) return nullptr;
  AdsManager_AdmobMediation* found = pf::world().findObjectOfType<AdsManager_AdmobMediation>();
  if (found) {
    _instance = found;
    found->gameObject().dontDestroyOnLoad();
  }
  return found;
}

void AdsManager_AdmobMediation::InstanceProperty::reset() const { _instance.reset(); }

// Ties each setting to the name a visitor knows it by. The string is separate from the member, so
// a member can be renamed, but its string must stay as scenes spell it, odd spellings included.
void AdsManager_AdmobMediation::fields(pf::FieldVisitor& v) {
  pf::field(v, "smallBannerID", smallBannerID);
  pf::field(v, "largeBannerID", largeBannerID);
  pf::field(v, "interstitialID", interstitialID);
  pf::field(v, "interstitialStaticID", interstitialStaticID);
  pf::field(v, "rewardedID", rewardedID);
  pf::field(v, "rewardedInterstitialID", rewardedInterstitialID);
  pf::field(v, "appOpenID", appOpenID);
  pf::field(v, "isTestMode", isTestMode);
  pf::field(v, "isAppOpenIdAvailable", isAppOpenIdAvailable);
  pf::field(v, "isSmallBannerIdAvailable", isSmallBannerIdAvailable);
  pf::field(v, "isLargeBannerIdAvailable", isLargeBannerIdAvailable);
  pf::field(v, "isInterstitialIdAvailable", isInterstitialIdAvailable);
  pf::field(v, "isRewardedVideoIdAvailable", isRewardedVideoIdAvailable);
  pf::field(v, "isInterstitialStaticIdAvailable", isInterstitialStaticIdAvailable);
  pf::field(v, "isRewardedInterstitialIdAvailable", isRewardedInterstitialIdAvailable);
  pf::field(v, "isAutoInitilize", isAutoInitilize);
  pf::field(v, "isSmallBannerLoadedOnInitilization", isSmallBannerLoadedOnInitilization);
  pf::field(v, "isLargeBannerLoadedOnInitilization", isLargeBannerLoadedOnInitilization);
  pf::field(v, "isAppOpenLoadedOnInitilization", isAppOpenLoadedOnInitilization);
  pf::field(v, "isInterstitialStaticLoadedOnInitilization", isInterstitialStaticLoadedOnInitilization);
  pf::field(v, "isRewardedLoadedOnInitilization", isRewardedLoadedOnInitilization);
  pf::field(v, "isAutoReload", isAutoReload);
  pf::field(v, "isInterstitialReloadAfterShow", isInterstitialReloadAfterShow);
  pf::field(v, "isRewardedReloadAfterShow", isRewardedReloadAfterShow);
  pf::field(v, "isAppOpenReloadAfterShow", isAppOpenReloadAfterShow);
  pf::field(v, "isDebugLog", isDebugLog);
  pf::field(v, "isBannerBGEnable", isBannerBGEnable);
  pf::field(v, "isAdsAnalytics", isAdsAnalytics);
  pf::field(v, "isMemoryThreshold", isMemoryThreshold);
  pf::field(v, "NoInitilizationBelow", NoInitilizationBelow);
  pf::field(v, "NoSmallBannerBelow", NoSmallBannerBelow);
  pf::field(v, "NoLargeBannerBelow", NoLargeBannerBelow);
  pf::field(v, "NoNativeBelow", NoNativeBelow);
  pf::field(v, "NoAnyInterstitialBelow", NoAnyInterstitialBelow);
  pf::field(v, "NoInterstitialStaticAbove", NoInterstitialStaticAbove);
  pf::field(v, "NoAnyRewardedBelow", NoAnyRewardedBelow);
  pf::field(v, "NoRewardedInterstitialAbove", NoRewardedInterstitialAbove);
  pf::field(v, "NoAppOpenBelow", NoAppOpenBelow);
  pf::field(v, "isLowMemoryAnalytics", isLowMemoryAnalytics);
  pf::field(v, "lastSmallBannerPosition", lastSmallBannerPosition);
  pf::field(v, "lastLargeBannerPosition", lastLargeBannerPosition);
  pf::field(v, "isBannerDestroyAndReload", isBannerDestroyAndReload);
  pf::field(v, "bannerAutoDestroyTime", bannerAutoDestroyTime);
  pf::field(v, "loadingAdTimeDelay", loadingAdTimeDelay);
  pf::field(v, "memoryThreshHold", memoryThreshHold);
  pf::field(v, "isDebugGDPR", isDebugGDPR);
  pf::field(v, "removeAdsValue", removeAdsValue);
  pf::field(v, "videoConditions", videoConditions);
}

void AdsManager_AdmobMediation::onAwake() {
  // The first manager stays; a later one (the start scene loaded again) is left unregistered.
  if (_instance.get()) return;
  _instance = this;
  gameObject().dontDestroyOnLoad();
}

void AdsManager_AdmobMediation::onStart() {
  // A duplicate that onAwake left unregistered stops here, so only the registered manager runs the
  // start-up routine.
  if (_instance.get() != this) return;
  // The developer's test panel, when the command line asked for it.
  if (TestingAdmobMediation::openAtStart) TestingAdmobMediation::openTestPanel(*this);
  startRoutine(startupRoutine());
}

void AdsManager_AdmobMediation::onDestroy() {
  // Nothing the network still holds may answer into a manager that is gone.
  alive_->store(false);
  // alive_ is already false at this point, so an answer set off by these destroys is ignored as
  // well.
  for (auto* ad : {&interstitial, &interstitialStatic, &rewardedAd, &rewardedInterstitialAd, &appOpenAd})
    if (*ad) (*ad)->destroy();
  for (auto* view : {&smallBannerView, &largeBannerView})
    if (*view) (*view)->destroy();
  // An app-open request still without an answer is held apart from appOpenAd, so the loop above
  // does not reach it.
  if (appOpenLoading_) appOpenLoading_->destroy();
  // A duplicate that goes away must not unregister the manager in use.
  if (_instance.get() == this) _instance.reset();
}

pf::Routine AdsManager_AdmobMediation::startupRoutine() {
  co_await pf::WaitSeconds{0.1f};
  // Test mode overwrites the scene's identifiers in the fields themselves, before this routine
  // asks for initialisation.
  if (isTestMode) {
    smallBannerID = kSampleBanner;
    largeBannerID = kSampleBanner;
    interstitialID = kSampleInterstitial;
    interstitialStaticID = kSampleInterstitialStatic;
    rewardedID = kSampleRewarded;
    rewardedInterstitialID = kSampleRewardedInterstitial;
    appOpenID = kSampleAppOpen;
  }
  if (isAutoInitilize) CheckInitialization(true);
  // Cleared only after the call above. From here on, a request from elsewhere that starts
  // initialisation does so without the scheduled first loads.
  startupPending_ = false;
}

// Queued under the manager's instance id, which ties the call to the manager's life.
void AdsManager_AdmobMediation::post(std::function<void()> fn) { pf::mainThread().post(instanceId(), std::move(fn)); }

// True means the network is ready now. On false the caller has to drop its request, even when this
// very call has started initialisation. Failed is treated like None, so a failure lasts only until
// the next request that passes the tests below.
bool AdsManager_AdmobMediation::CheckInitialization(bool isCallingFromStartFunc) {
  switch (initilizeStatus) {
    case InitilizeStatus::Initilized:
      return true;
    case InitilizeStatus::Initilizing:
      return false;
    case InitilizeStatus::None:
    case InitilizeStatus::Failed:
      break;
  }
  // The request that starts initialisation is dropped, not queued. A request that comes before
  // the start-up routine (a level's banner in the first frame) starts the start-up's own
  // initialisation, so its loads still follow.
  const bool fromStart = isCallingFromStartFunc || (isAutoInitilize && startupPending_);
  // When offline or short of memory nothing starts and the status stays as it was, so the next
  // request tests again.
  if (IsInternetConnection() && !IsLowMemory(NoInitilizationBelow)) InitializeAds(fromStart);
  return false;
}

void AdsManager_AdmobMediation::InitializeAds(bool isCallingFromStartFunc) {
  // Set before the network is called, so a second request arriving meanwhile is turned away
  // instead of starting another initialisation.
  initilizeStatus = InitilizeStatus::Initilizing;
  // Numbers the attempts so that a late answer can be recognised. If attempt 1 times out, the
  // counter moves to 2 and the retry becomes 3; an answer still carrying 1 then changes nothing.
  const std::uint64_t attempt = ++initAttempt_;
  try {
    SendAnalytics(EventName::Ad_Initilization, ParameterKey::myParameter, ParameterValue::AdRequestSend);
    // A shared copy for the callback to hold: it may run after the manager is gone, when the
    // manager's own members can no longer be read.
    auto alive = alive_;
    pf::engine().mediation().initialize([this, alive, attempt,
                                         isCallingFromStartFunc](const pf::ads::InitializationStatus* status) {
      if (!alive->load()) return;
      // A null status counts as failure. The status field is changed on the main thread, and only
      // if this attempt is still the current one.
      if (!status) {
        post([this, attempt] {
          if (attempt == initAttempt_ && initilizeStatus == InitilizeStatus::Initilizing)
            initilizeStatus = InitilizeStatus::Failed;
        });
        SendAnalytics(EventName::Ad_Initilization, ParameterKey::myParameter, ParameterValue::AdRequestFail);
        return;
      }
      for (const pf::ads::AdapterStatus& a : status->adapters)
        ShowDebugLog("Adapter: " + a.name + (a.ready ? " initialized." : " not ready."));
      post([this, attempt, isCallingFromStartFunc] {
        // An attempt given up by its time-out no longer counts.
        if (attempt != initAttempt_ || initilizeStatus != InitilizeStatus::Initilizing) return;
        initilizeStatus = InitilizeStatus::Initilized;
        ShowDebugLog("Mediation network initialized");
        if (isCallingFromStartFunc) {
          // The delays run from this point in real seconds: the first ad request after 0.1,
          // banners after 4, the rewarded ad after 7. The settings inside are read when each delay
          // ends, so a change made meanwhile counts.
          ActionsPerformWithDelay([this] { CheckRequestAppOpenAdOrResessionAd(); }, 0.1f);
          ActionsPerformWithDelay(
              [this] {
                if (isAutoInitilize && isSmallBannerLoadedOnInitilization)
                  ShowSmallBanner(lastSmallBannerPosition, true);
                if (isAutoInitilize && isLargeBannerLoadedOnInitilization)
                  ShowLargeBanner(lastLargeBannerPosition, true);
              },
              4);
          ActionsPerformWithDelay(
              [this] {
                if (isAutoInitilize && isRewardedLoadedOnInitilization) LoadRewardedAd(RewardedType::rewardedVideo);
              },
              7);
        }
        // Outside the branch above, so consent is asked for after an initialisation started by any
        // request, not just the start-up's.
        ShowUserConsent();
      });
      SendAnalytics(EventName::Ad_Initilization, ParameterKey::myParameter, ParameterValue::AdRequestSuccess);
    });
    // An initialisation that never answers must not leave every request refused for the rest
    // of the run: it counts as failed, and the next request tries again.
    ActionsPerformWithDelay(
        [this, attempt] {
          // The timer is not cancelled when the answer comes, so this test is what keeps it from
          // marking a finished initialisation, or a newer attempt, as failed.
          if (attempt != initAttempt_ || initilizeStatus != InitilizeStatus::Initilizing) return;
          ++initAttempt_;
          initilizeStatus = InitilizeStatus::Failed;
          ShowDebugLog("Initialization timed out");
          SendAnalytics(EventName::Ad_Initilization, ParameterKey::myParameter, ParameterValue::AdRequestFail);
        },
        kInitTimeoutSeconds);
  } catch (...) {
    // Not left initialising for ever: the next readiness test tries again.
    initilizeStatus = InitilizeStatus::Failed;
  }
}

bool AdsManager_AdmobMediation::IsInternetConnection() const { return pf::device().networkReachable(); }

// Cleans the caller's own string, so "ca-app-pub-1 /2" is left as "ca-app-pub-1/2" and passes.
// Only plain spaces are removed; a leading tab would stay and fail the prefix test.
bool AdsManager_AdmobMediation::IsValidID(std::string& ID, const std::string& type) {
  // Always cleaned, and checked again whenever it differs from the identifier the cached
  // verdict was given for (kept beside it under "<type> ID").
  std::erase(ID, ' ');
  auto& prefs = pf::prefs();
  const std::string checkedKey = type + " ID";
  // The cached verdict holds only while the stored identifier equals the present one, so a switch
  // to the sample identifiers is judged afresh. A cached refusal returns false without logging the
  // error again.
  if (prefs.hasKey(type) && prefs.hasKey(checkedKey) && prefs.getString(checkedKey) == ID)
    return prefs.getInt(type, 0) != 0;
  const bool valid = !ID.empty() && ID.starts_with(kValidPrefix);
  if (!valid) pf::log().error("Invalid ID Found Against '{}'", type);
  prefs.setInt(type, valid ? 1 : 0);
  prefs.setString(checkedKey, ID);
  return valid;
}

void AdsManager_AdmobMediation::ShowDebugLog(const std::string& msg) const {
  if (!isDebugLog) return;
  // Callers may be on the network's thread, so the line is logged from the main one. The message
  // is copied and the id is 0, as the line needs nothing from the manager.
  pf::mainThread().post(0, [msg] { pf::log().info("<color=red>Admob Log:</color> " + msg); });
}

// Runs in three steps, each started from the answer to the one before: update the consent
// information, load the form, show it. Loading and showing are posted to the main thread, and an
// error ends the chain with a debug line.
void AdsManager_AdmobMediation::ShowUserConsent() {
  ShowDebugLog("User Consent : Request Send");
  pf::ads::ConsentRequest request;
  request.tagForUnderAgeOfConsent = false;
  // Makes the consent service treat the test devices listed below as being in the EEA, so the form
  // can be tried from elsewhere.
  request.debugGeographyEea = true;
  request.testDeviceHashedIds = kConsentTestDevices;
  auto alive = alive_;
  pf::engine().mediation().requestConsentInfoUpdate(request, [this, alive](const pf::ads::AdError* error) {
    if (!alive->load()) return;
    if (error) {
      ShowDebugLog("User Consent : OnConsentInfoUpdate Error :" + error->message);
      return;
    }
    if (!pf::engine().mediation().isConsentFormAvailable()) return;
    post([this, alive] {
      pf::engine().mediation().loadConsentForm([this, alive](const pf::ads::AdError* error) {
        if (!alive->load()) return;
        if (error) {
          ShowDebugLog("User Consent : OnLoadConsentForm Error :" + error->message);
          return;
        }
        // The status is read only once the form is loaded; anything but Required ends the flow
        // with no form on screen.
        if (pf::engine().mediation().consentStatus() != pf::ads::ConsentStatus::Required) return;
        post([this, alive] {
          pf::engine().mediation().showConsentForm([this, alive](const pf::ads::AdError* error) {
            if (alive->load() && error) ShowDebugLog("User Consent : OnShowForm Error :" + error->message);
          });
        });
      });
    });
  });
}

void AdsManager_AdmobMediation::ShowAdInspector() {
  auto alive = alive_;
  pf::engine().mediation().openAdInspector([this, alive](const pf::ads::AdError* error) {
    if (alive->load()) ShowDebugLog("Failed to Show Ad Inspector. error :" + (error ? error->message : std::string()));
  });
}

// Clears the interstitials, the app-open ad and both banners, then stores the removal. The two
// rewarded ads are not in these lists and stay as they are.
void AdsManager_AdmobMediation::RemovedAdsSuccess() {
  // What is destroyed is forgotten, and a show waiting for one of them is called off.
  for (auto* field : {&interstitial, &interstitialStatic, &appOpenAd}) {
    if (!*field) continue;
    // A waiting show that is not a rewarded one is called off at the first ad found here, even if
    // it names another of them.
    if (show_.ad == *field || (show_.stage == ShowStage::Waiting && !show_.rewarded)) {
      // While the show is waiting, its step is still scheduled and would go on to use an ad about
      // to be destroyed, so it is stopped before the state is restored.
      if (show_.stage == ShowStage::Waiting) stopRoutine(showStep_);
      restoreAfterShow();
    }
    (*field)->destroy();
    field->reset();
  }
  // Banners: destroyed and forgotten, off the screen with their backdrop.
  for (auto* view : {&smallBannerView, &largeBannerView}) {
    if (*view) (*view)->destroy();
    view->reset();
  }
  // Nothing else here resets these flags, and left set they would describe banners that no longer
  // exist.
  isSmallBannerLoaded = isLargeBannerLoaded = false;
  isSmallBannerShow = isLargeBannerShow = false;
  isShowBannerBG = false;
  // This is the value adsRemoved reads back, kept in the preferences under the name held in
  // removeAdsValue.
  pf::prefs().setInt(removeAdsValue, 1);
  ShowDebugLog(removeAdsValue + " Successful");
}

// The action is taken by value because it has to live in the coroutine through the wait; a
// reference could dangle by then. Real seconds are used so that a time scale of 0 does not hold
// back time-outs and loads.
pf::Routine AdsManager_AdmobMediation::ActionPerformIenumerator(std::function<void()> action, float delay) {
  co_await pf::WaitRealSeconds{delay};
  try {
    if (action) action();
  } catch (...) {
    // Dropped: a failing step never reaches the game.
  }
}

// Returns the routine's id, with which the action can still be stopped before its delay ends.
pf::RoutineId AdsManager_AdmobMediation::ActionsPerformWithDelay(std::function<void()> action, float delay) {
  return startRoutine(ActionPerformIenumerator(std::move(action), delay));
}

// A key never written reads as 0, so ads count as present until RemovedAdsSuccess stores 1.
bool AdsManager_AdmobMediation::adsRemoved() const { return pf::prefs().getInt(removeAdsValue, 0) == 1; }
