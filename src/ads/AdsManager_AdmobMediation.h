#pragma once
// The mediation ad manager: the one component that talks to the mediation ad network. It
// initialises the network and runs the consent flow, validates unit identifiers, refuses
// requests when the device is offline, short of memory or has ads removed, loads and shows
// interstitials and rewarded ads behind the loading backdrop, grants earned rewards through the
// reward dispatch, pauses the game while the application is in the background, and reports the
// life of every request to analytics.
//
// It lives on a service object of the start scene ("AdsManager", with its child "loadingAdBG",
// the loading backdrop), survives scene loads, and is reached through Instance.
//
// Threads: the network answers on its own thread. The handlers there only send analytics and
// debug lines; everything that touches the manager's fields, scene objects, routines, the time
// scale or new requests is carried to the main thread through the main-thread executor, and
// runs only while the manager still exists.
//
// Its operations are split by subject: this file's .cpp (start-up, initialisation, consent,
// identifiers, delayed actions, ad removal), _rewarded.cpp, _interstitial.cpp (with the loading
// backdrop), _lifecycle.cpp (application pause and resume) and _memory.cpp (the memory gate and
// ad analytics).
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/ad_kinds.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/timing/routine.h"

namespace pf {
class Object;
namespace ads {
class BannerView;
class FullScreenAd;
struct AdError;
struct AdValue;
}  // namespace ads
}  // namespace pf

class AdsManager_AdmobMediation final : public pf::Component {
 public:
  /// `Instance`: the registered manager; when none is registered, the first manager found in the
  /// loaded scenes is registered (and survives scene loads). Never creates one: null when there
  /// is none, and every caller then skips its ad step.
  struct InstanceProperty {
    AdsManager_AdmobMediation* get() const;
    AdsManager_AdmobMediation* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Forgets the registered manager (a new game starts).
    void reset() const;
  };
  static const InstanceProperty Instance;

  /// Banner sizes, as the network measures them (device-independent pixels).
  struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;
  };
  /// A rectangle of the screen, pixels.
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };

  // ---- Configuration (the scene sets these) ----
  std::string smallBannerID, largeBannerID, interstitialID, interstitialStaticID, rewardedID, rewardedInterstitialID,
      appOpenID;
  // The network's objects: empty, or requested, loaded or on screen.
  std::shared_ptr<pf::ads::BannerView> smallBannerView;
  std::shared_ptr<pf::ads::BannerView> largeBannerView;
  std::shared_ptr<pf::ads::FullScreenAd> interstitial;
  std::shared_ptr<pf::ads::FullScreenAd> interstitialStatic;
  std::shared_ptr<pf::ads::FullScreenAd> rewardedInterstitialAd;
  std::shared_ptr<pf::ads::FullScreenAd> rewardedAd;
  std::shared_ptr<pf::ads::FullScreenAd> appOpenAd;
  /// The network's sample identifiers replace the seven above, and every format is allowed.
  bool isTestMode = false;
  bool isAppOpenIdAvailable = false, isSmallBannerIdAvailable = false, isLargeBannerIdAvailable = false,
       isInterstitialIdAvailable = false, isRewardedVideoIdAvailable = false, isInterstitialStaticIdAvailable = false,
       isRewardedInterstitialIdAvailable = false;
  bool isAutoInitilize = true;
  bool isSmallBannerLoadedOnInitilization = true;
  bool isLargeBannerLoadedOnInitilization = true;
  bool isAppOpenLoadedOnInitilization = true;
  bool isInterstitialStaticLoadedOnInitilization = true;
  bool isRewardedLoadedOnInitilization = false;
  /// Master switch of every reload after a show; the next three act only together with it.
  bool isAutoReload = false;
  bool isInterstitialReloadAfterShow = false;
  bool isRewardedReloadAfterShow = false;
  bool isAppOpenReloadAfterShow = false;
  bool isDebugLog = false;
  bool isBannerBGEnable = false;
  bool isAdsAnalytics = true;
  /// The memory gate; while off memory never blocks anything.
  bool isMemoryThreshold = false;
  // Memory thresholds, MB available: at or below, the thing is refused (or substituted).
  int NoInitilizationBelow = 200;
  int NoSmallBannerBelow = 250;
  int NoLargeBannerBelow = 250;
  int NoNativeBelow = 250;  // not read
  int NoAnyInterstitialBelow = 300;
  int NoInterstitialStaticAbove = 400;
  int NoAnyRewardedBelow = 350;
  int NoRewardedInterstitialAbove = 450;
  int NoAppOpenBelow = 300;
  bool isLowMemoryAnalytics = false;

  // ---- State ----
  static pf::Ref<AdsManager_AdmobMediation> _instance;
  InitilizeStatus initilizeStatus = InitilizeStatus::None;
  int lastSmallBannerPosition = AdPosition::Bottom;
  bool isSmallBannerShow = false;
  bool isSmallBannerLoaded = false;
  int lastLargeBannerPosition = AdPosition::BottomRight;
  bool isLargeBannerShow = false;
  bool isLargeBannerLoaded = false;
  /// The backdrop's black texture: the interface element it is drawn with, made on first use.
  pf::Ref<pf::Object> bannersBGTexture;
  Rect bannerBGRectPosition;
  AdSize bannerBGAdSize;
  bool isShowBannerBG = false;
  bool isBannerDestroyAndReload = false;
  float bannerAutoDestroyTime = 30;
  bool isSmallBannerAtleastOneImpression = false;
  bool isSmallBannerGamePlayAtleastOneImpression = false;  // not read
  bool isLargeBannerAtleastOneImpression = false;
  bool isAdaptiveBannerAtleastOneImpression = false;  // not read
  bool isSmartBannerAtleastOneImpression = false;     // not read
  /// Extra callback of the next grant; replaced at every rewarded show.
  std::function<void()> actionGetReward;
  bool isAppOpenStateChangeEventRegistered = false;
  bool IsAppOpenCanShow = true;
  /// Time scale saved when the application pauses.
  float lastTimeScale = 1;
  /// The game's own sound pause, saved when the application pauses.
  bool lastAudioListenerState = false;
  /// A full-screen show was asked and its show step has not run yet.
  bool IsAdmobShowingFullScreenAd = false;
  pf::Ref<pf::Object> LoadingAdsBGRef;
  std::function<void(BannerType, int)> afterLoadingBannerShowAction;
  /// Real seconds between the backdrop and the network's show.
  float loadingAdTimeDelay = 0.2f;
  pf::RoutineId tempAutomaticDisableLoadingBG = 0;
  int memoryThreshHold = 500;
  /// The last MemAvailable figure read, kB.
  static int memoryAvailable;
  bool isANRSupervisorInitilized = false;  // not read
  bool isDebugGDPR = false;                // not read
  std::string removeAdsValue = "RemoveAds";
  ::videoConditions videoConditions = ::videoConditions::DoubleDailyReward;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;
  void onUpdate() override;

  // ---- Start-up, initialisation, consent, shared services ----
  bool CheckInitialization(bool isCallingFromStartFunc);
  void InitializeAds(bool isCallingFromStartFunc);
  bool IsInternetConnection() const;
  /// Validates a unit identifier (stripped of spaces, written back) with the validity cache.
  bool IsValidID(std::string& ID, const std::string& type);
  void ShowDebugLog(const std::string& msg) const;
  void ShowUserConsent();
  void ShowAdInspector();
  void RemovedAdsSuccess();
  pf::Routine ActionPerformIenumerator(std::function<void()> action, float delay);
  pf::RoutineId ActionsPerformWithDelay(std::function<void()> action, float delay);
  /// The start-up ad requests: first run or later run.
  void CheckRequestAppOpenAdOrResessionAd();

  // ---- Rewarded ads ----
  void LoadRewardedAd(RewardedType rewardedType);
  bool IsRewardedLoaded() const;
  bool IsRewardedLoaded(CustomNetworks networkType) const;
  /// Shows the ready rewarded ad; the reward comes later through the reward dispatch.
  void ShowRewardedAd(std::function<void()> actionAfterReward = {});
  void GetReward();
  void RewardedInterstitialCallback(std::shared_ptr<pf::ads::FullScreenAd> ad, const pf::ads::AdError* error);
  void GetRewardCustomCode();

  // ---- Interstitials and the loading backdrop ----
  void LoadInterstitial(InterstitialType type);
  bool IsInterstitialLoaded(InterstitialType interstitialType) const;
  bool IsInterstitialLoaded(CustomNetworks networkType) const;
  bool IsInterstitialLoaded_internal(InterstitialType interstitialType) const;
  void ShowInterstitial(InterstitialType interstitialType, float afterAdTimeScale);
  void Load_Interstitial_Internal();
  void Load_Interstitial_static_Internal();
  pf::Object* LoadingAdBG();
  void ShowLoadingAdBG();
  void HideLoadingAdBG();
  void AfterLoadingBGBannerToShow();
  pf::Routine AutomaticDisableLoadingBG(float timeDuaration);

  /// Who grants a reward kind: the level screens (FreezTime, Unscrew, UndoMove,
  /// DoubleCoinsCollected) and the daily calendar (ClaimDoubleReward) register their operations
  /// here when they wake; the ad layer sits below them and names none of them. A receiver whose
  /// component is gone grants nothing.
  static void setRewardReceiver(::videoConditions kind, pf::Component& owner, std::function<void()> grant);
  /// Forgets every receiver (a new game starts).
  static void clearRewardReceivers();

  // ---- Banners and the banner backdrop ----
  void ShowBanner(BannerType banner, int pos);
  void HideBanners();
  bool IsBannerLoaded(BannerType banner, bool isShowAfterLoad);
  void ShowSmallBanner(int pos, bool loadOnly);
  void ShowLargeBanner(int pos, bool loadOnly);
  void HideSmallBanner(bool isFromFocus);
  void HideLargeBanner(bool isFromFocus);
  void DestroyBannerAndReload(BannerType bannerType);
  void ShowBannerBG(const pf::ads::BannerView& banner, int pos, AdSize adSize);
  void HideBannerBG(AdSize adSize);
  /// The interface pass: the backdrop drawn over bannerBGRectPosition while isShowBannerBG.
  void DrawBannerBG();

  // ---- App-open ads ----
  void LoadAppOpenAd();
  bool IsAppOpenAdLoaded() const;
  bool IsAppOpenAdLoaded(CustomNetworks networkType) const;
  void ShowAppOpenAd();
  /// The foreground listener: true when the application came back to the foreground.
  void OnAppStateChanged(bool foreground);

  // ---- Memory gate and ad analytics ----
  bool IsLowMemory(int threshold);
  static bool LoadMemoryInfo();
  bool LowMemoryAndEventSend(int threshold);
  void SendAnalytics(EventName eventName, ParameterKey parameterKey, ParameterValue parameterValue) const;
  void SendAnalytics(EventName eventName, ParameterKey parameterKey, double parameterValue) const;
  /// The "MemoryInfo" bucket of an available amount in kB ("less than 300", "greater than 500").
  static std::string memoryBucket(long long availableKb);

  // ---- How long the manager waits for the network (seconds of real time) ----
  /// An initialisation that has not answered by then counts as failed.
  static constexpr float kInitTimeoutSeconds = 30;
  /// A load that has not answered by then is given up, so the format is free again.
  static constexpr float kLoadTimeoutSeconds = 60;

  /// A full-screen ad of this manager is asked for, waiting for its show, or on screen: other
  /// show requests do nothing meanwhile.
  /// The backup network's full-screen ads count too (one ad screen at a time).
  bool fullScreenBusy() const;

 private:
  enum class ShowStage { Idle, Waiting, Asked, OnScreen };
  struct ShowState {
    ShowStage stage = ShowStage::Idle;
    std::shared_ptr<pf::ads::FullScreenAd> ad;  // the ad asked to show
    float timeScale = 1;                         // in force when the network was asked to show
    bool rewarded = false;
  };
  struct RewardReceiver {
    pf::Ref<pf::Component> owner;
    std::function<void()> grant;
  };
  static std::array<RewardReceiver, 5> rewardReceivers_;
  /// The live receiver of a kind, or null.
  static const std::function<void()>* receiverOf(::videoConditions kind);

  /// What the rewarded ad of one request has granted (main thread).
  struct Grant {
    bool granted = false;
  };

  // Helpers shared by the files of the manager.
  void post(std::function<void()> fn);
  void restoreAfterShow();
  void showFinished(const std::shared_ptr<pf::ads::FullScreenAd>& ad);
  void startShowStep(std::function<void()> step);
  void grantOnce(const std::shared_ptr<Grant>& grant);
  bool adsRemoved() const;
  /// Gives up a load still unanswered after kLoadTimeoutSeconds: the field is freed.
  void watchLoad(const std::shared_ptr<pf::ads::FullScreenAd>& ad,
                 std::shared_ptr<pf::ads::FullScreenAd> AdsManager_AdmobMediation::*field, EventName event,
                 const std::string& T);
  void attachInterstitialHandlers(const std::shared_ptr<pf::ads::FullScreenAd>& ad, InterstitialType type);
  void attachRewardedHandlers(const std::shared_ptr<pf::ads::FullScreenAd>& ad, const std::string& T);
  void loadRewardedInterstitialFor(bool sendEvent);
  void pauseOrResume(bool paused);
  void showBannerOf(BannerType type, int pos, bool loadOnly);
  void hideBannerOf(BannerType type, bool isFromFocus);
  void attachBannerHandlers(const std::shared_ptr<pf::ads::BannerView>& view, BannerType type);
  void attachAppOpenHandlers(const std::shared_ptr<pf::ads::FullScreenAd>& ad);
  pf::Routine startupRoutine();
  pf::Routine initTimeout(std::uint64_t attempt);

  ShowState show_;
  pf::RoutineId showStep_ = 0;
  // False once the manager is gone: what the network's thread still calls does nothing.
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
  std::uint64_t initAttempt_ = 0;
  std::shared_ptr<pf::ads::FullScreenAd> appOpenLoading_;  // an app-open request not answered yet
  bool startupPending_ = true;  // the start-up routine has not asked for initialisation yet
  bool backgrounded_ = false;  // between an application pause and its resume
  bool rewardedInterstitialLoading_ = false;
  std::uint64_t rewardedInterstitialRequest_ = 0;
};
