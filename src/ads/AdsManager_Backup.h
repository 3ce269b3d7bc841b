#pragma once
// The backup ad network's manager: a second ad SDK that stands in for interstitials and rewarded
// ads when the mediation network has none loaded (the level screens ask it second), and the only
// network of the daily calendar's double reward. It has its own initialisation, loaded flags and
// memory gates, and borrows from the mediation ad manager the loading backdrop with the delayed
// show step, the app-open hold-off and the reward dispatch.
//
// It lives on a service object of the start scene ("AdsManager_Backup"), survives scene loads,
// and is reached through Instance.
//
// Threads: the backup SDK is expected to call back on the main thread; this platform's stand-in
// calls back on its worker thread, so every callback is carried to the main thread through the
// main-thread executor before it touches anything, and runs only while the manager exists.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <regex>
#include <span>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/timing/routine.h"

namespace pf::ads {
struct BackupListener;
enum class BackupError;
enum class BackupCompletion;
}  // namespace pf::ads

class AdsManager_Backup final : public pf::Component {
 public:
  /// N MB: a total memory of N MB or less counts as low.
  enum class MemoryThreshold { _NoThreshold = 0, _512MB = 1, _1024MB = 2, _1536MB = 3, _2048MB = 4, _3072MB = 5, _4096MB = 6 };
  enum class InitilizeStatus { None = 0, Initilizing = 1, Initilized = 2, Failed = 3 };
  friend std::span<const std::string_view> enumNames(MemoryThreshold) {
    static constexpr std::array<std::string_view, 7> names{"_NoThreshold", "_512MB",  "_1024MB", "_1536MB",
                                                           "_2048MB",      "_3072MB", "_4096MB"};
    return names;
  }

  /// The registered manager; when none is registered, the first one found in the loaded scenes
  /// (registered then, and kept across scene loads). Null while the game runs without one.
  struct InstanceProperty {
    AdsManager_Backup* get() const;
    AdsManager_Backup* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
  };
  static const InstanceProperty Instance;

  // ---- Configuration (the scene sets these) ----
  std::string gameId = "Enter the backup network's game identifier";
  std::string interstitialAdUnit = "Android_Interstitial";
  std::string rewardedAdUnit = "Android_Rewarded";
  bool isTestMode = false;
  bool isAutoInitilize = false;
  bool isInterstitialLoadedOnInitilization = false;
  bool isRewardedLoadedOnInitilization = false;
  bool isAutoReload = false;
  bool isInterstitialReloadAfterShow = false;
  bool isRewardedReloadAfterShow = false;
  bool isDebugLog = false;
  bool isEditorShowAds = true;  // not read
  bool isMemoryThreshold = false;
  int NoInitilizationBelow = 400;
  int NoInterstitialBelow = 500;
  int NoRewardedBelow = 600;
  MemoryThreshold NoBackupAdsBelowTotalRAM = MemoryThreshold::_1536MB;

  // ---- State ----
  static pf::Ref<AdsManager_Backup> _instance;
  InitilizeStatus initilizeStatus = InitilizeStatus::None;
  bool isInterstitialLoaded = false;
  std::function<void()> actionForLoadInterstitial;
  bool isRewardedLoaded = false;
  std::function<void()> actionForLoadRewarded;
  int memoryThreshHold = 400;
  /// The last MemAvailable figure read, kB.
  static int memoryAvailable;
  static const std::regex re;
  /// The remove-ads key; the mediation manager's own key when it exists, so that one purchase
  /// removes the ads of both networks.
  std::string removeAdsValue = "RemoveAds";

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;
  void onDestroy() override;

  /// The SDK's own flag: initialised.
  bool IsInitilizedSDK() const;
  void InitilizeSDK();
  bool IsInterstitialLoaded();
  void LoadInterstitial();
  /// Shows the loaded interstitial after the loading backdrop; the time scale becomes
  /// `afterAdTimeScale` at once.
  void ShowInterstitial(float afterAdTimeScale);
  bool IsRewardedLoaded();
  void LoadRewardedAd();
  /// Shows the loaded rewarded ad; the reward comes through the mediation manager's dispatch.
  void ShowRewardedAd();
  void ShowDebugLog(const std::string& msg) const;
  bool IsLowAvailableMemory(int threshold);
  /// "Interstitial", "Rewarded", or the network's name ("BackupAds") for the game identifier.
  void SetNewAdIDsFromRemoteConfig(const std::string& adType, const std::string& newAdID);
  void GetRewardCustomCode();
  /// One of its full-screen ads is on its way or on screen.
  bool showing() const { return showing_; }

  /// The network's name, as the debug lines and the remote identifier change write it.
  static constexpr const char* kNetworkName = "BackupAds";

 private:
  bool IsInternetConnection() const;
  bool IsLowTotalRAM() const;
  static bool LoadMemoryInfo();
  void GetReward();
  bool adsRemoved() const;
  pf::Routine startRoutine_();
  void post(std::function<void()> fn);
  std::shared_ptr<pf::ads::BackupListener> listener();
  // The SDK's callbacks, on the main thread.
  void OnInitializationComplete();
  void OnInitializationFailed(pf::ads::BackupError error, const std::string& message);
  void OnAdLoaded(const std::string& placementId);
  void OnAdFailedToLoad(const std::string& placementId, pf::ads::BackupError error, const std::string& message);
  void OnShowFailure(const std::string& placementId, pf::ads::BackupError error, const std::string& message);
  void OnShowComplete(const std::string& placementId, pf::ads::BackupCompletion state);

  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
  std::shared_ptr<pf::ads::BackupListener> listener_;
  /// A show is on its way or on screen: a second one waits for it to end.
  bool showing_ = false;
};
