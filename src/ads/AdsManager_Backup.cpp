/*
 * Runs a backup ad network with one interstitial and one rewarded placement, borrowing the
 * backdrop, delayed actions and reward code of the mediation manager. A load asked for before the
 * network is ready is kept as an action and asks for initialisation; OnInitializationComplete then
 * runs it. OnAdLoaded raises the loaded flag a show depends on, and the end or failure of that
 * show lowers it and may start the next load. Network callbacks go through one listener, which
 * carries them to the main thread, where the handlers tell the ads apart by placement identifier.
 */
#include "ads/AdsManager_Backup.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "ads/AdsManager_AdmobMediation.h"
#include "platform/ads/backup_network.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/timing/main_thread_executor.h"

using pf::ads::BackupCompletion;
using pf::ads::BackupError;

pf::Ref<AdsManager_Backup> AdsManager_Backup::_instance;
const AdsManager_Backup::InstanceProperty AdsManager_Backup::Instance{};
int AdsManager_Backup::memoryAvailable = 0;
const std::regex AdsManager_Backup::re("\\d+");

namespace {
constexpr const char* kLowTotalRamKey = "IsLowTotalRAM";
/// Real seconds after the scene starts before the network is initialised.
constexpr float kStartDelay = 0.3f;

/// A game identifier or placement the network can take: not empty, no control characters.
bool usableId(const std::string& id) {
  return !id.empty() && std::none_of(id.begin(), id.end(), [](char c) {
    return std::iscntrl(static_cast<unsigned char>(c)) != 0;
  });
}
}  // namespace

// Falls back to a search of the scene when no manager has registered, and registers what it finds
// so that the next call is direct. It may be called without an engine and then gives null.
AdsManager_Backup* AdsManager_Backup::InstanceProperty::get() const {
  if (AdsManager_Backup* m = _instance.get()) return m;
  if (!pf::Engine::exists()) return nullptr;
  AdsManager_Backup* found = pf::world().findObjectOfType<AdsManager_Backup>();
  if (found) {
    _instance = found;
    found->gameObject().dontDestroyOnLoad();
  }
  return found;
}

// Lists the configuration only; running state such as the loaded flags, showing_ and
// initilizeStatus is left out.
void AdsManager_Backup::fields(pf::FieldVisitor& v) {
  pf::field(v, "gameId", gameId);
  pf::field(v, "interstitialAdUnit", interstitialAdUnit);
  pf::field(v, "rewardedAdUnit", rewardedAdUnit);
  pf::field(v, "isTestMode", isTestMode);
  pf::field(v, "isAutoInitilize", isAutoInitilize);
  pf::field(v, "isInterstitialLoadedOnInitilization", isInterstitialLoadedOnInitilization);
  pf::field(v, "isRewardedLoadedOnInitilization", isRewardedLoadedOnInitilization);
  pf::field(v, "isAutoReload", isAutoReload);
  pf::field(v, "isInterstitialReloadAfterShow", isInterstitialReloadAfterShow);
  pf::field(v, "isRewardedReloadAfterShow", isRewardedReloadAfterShow);
  pf::field(v, "isDebugLog", isDebugLog);
  pf::field(v, "isEditorShowAds", isEditorShowAds);
  pf::field(v, "isMemoryThreshold", isMemoryThreshold);
  pf::field(v, "NoInitilizationBelow", NoInitilizationBelow);
  pf::field(v, "NoInterstitialBelow", NoInterstitialBelow);
  pf::field(v, "NoRewardedBelow", NoRewardedBelow);
  pf::field(v, "NoBackupAdsBelowTotalRAM", NoBackupAdsBelowTotalRAM);
  pf::field(v, "memoryThreshHold", memoryThreshHold);
  pf::field(v, "removeAdsValue", removeAdsValue);
}

void AdsManager_Backup::onAwake() {
  // The first manager stays; a later one is neither registered nor removed.
  if (_instance.get()) return;
  _instance = this;
  gameObject().dontDestroyOnLoad();
}

void AdsManager_Backup::onStart() {
  if (_instance.get() != this) return;
  startRoutine(startRoutine_());
}

void AdsManager_Backup::onDestroy() {
  // The listener and the delayed shows share this flag and can outlive the manager, so it must go
  // false here or they would go on to use a destroyed object.
  alive_->store(false);
  if (_instance.get() == this) _instance.reset();
}

pf::Routine AdsManager_Backup::startRoutine_() {
  co_await pf::WaitRealSeconds{kStartDelay};
  if (IsInternetConnection() && !IsLowTotalRAM() && isAutoInitilize) {
    InitilizeSDK();
    // Kept rather than called: both loads need the Initilized status, and OnInitializationComplete
    // runs them once it is set.
    if (isInterstitialLoadedOnInitilization) actionForLoadInterstitial = [this] { LoadInterstitial(); };
    if (isRewardedLoadedOnInitilization) actionForLoadRewarded = [this] { LoadRewardedAd(); };
  }
}

void AdsManager_Backup::post(std::function<void()> fn) { pf::mainThread().post(instanceId(), std::move(fn)); }

// Built once and reused for initialise, load and show alike; the load and show callbacks therefore
// pass the placement on, so that the handlers know which ad is meant.
std::shared_ptr<pf::ads::BackupListener> AdsManager_Backup::listener() {
  if (listener_) return listener_;
  // Every callback comes on the network's thread and is carried to the main thread; nothing
  // runs once the manager is gone.
  auto l = std::make_shared<pf::ads::BackupListener>();
  auto alive = alive_;
  auto carry = [this, alive](std::function<void()> fn) {
    if (alive->load()) post(std::move(fn));
  };
  l->initializationComplete = [this, carry] { carry([this] { OnInitializationComplete(); }); };
  l->initializationFailed = [this, carry](BackupError e, const std::string& m) {
    carry([this, e, m] { OnInitializationFailed(e, m); });
  };
  l->adLoaded = [this, carry](const std::string& p) { carry([this, p] { OnAdLoaded(p); }); };
  l->loadFailed = [this, carry](const std::string& p, BackupError e, const std::string& m) {
    carry([this, p, e, m] { OnAdFailedToLoad(p, e, m); });
  };
  l->showFailed = [this, carry](const std::string& p, BackupError e, const std::string& m) {
    carry([this, p, e, m] { OnShowFailure(p, e, m); });
  };
  l->showStarted = [](const std::string&) {};
  l->showClicked = [](const std::string&) {};
  l->showComplete = [this, carry](const std::string& p, BackupCompletion s) {
    carry([this, p, s] { OnShowComplete(p, s); });
  };
  listener_ = l;
  return l;
}

bool AdsManager_Backup::adsRemoved() const {
  // One key for both networks: the mediation manager's, when it is there.
  const AdsManager_AdmobMediation* mediation = AdsManager_AdmobMediation::Instance.get();
  return pf::prefs().getInt(mediation ? mediation->removeAdsValue : removeAdsValue, 0) == 1;
}

bool AdsManager_Backup::IsInitilizedSDK() const { return pf::engine().backup().isInitialized(); }

// Does nothing while an initialisation is under way or done; after a failure the status is Failed,
// which lets a later call try again.
void AdsManager_Backup::InitilizeSDK() {
  // Ad removal does not stop the network: its rewarded ads stay (the daily double reward).
  if (!IsInternetConnection() || IsLowTotalRAM() || IsLowAvailableMemory(NoInitilizationBelow)) return;
  auto& sdk = pf::engine().backup();
  if (sdk.isInitialized() || !sdk.isSupported()) return;
  if (initilizeStatus == InitilizeStatus::Initilizing || initilizeStatus == InitilizeStatus::Initilized) return;
  // Set before the call, so that a second request meanwhile turns back; an exception puts it back
  // to None.
  initilizeStatus = InitilizeStatus::Initilizing;
  ShowDebugLog("SDK Initilizing...");
  try {
    sdk.initialize(gameId, isTestMode, listener());
  } catch (...) {
    initilizeStatus = InitilizeStatus::None;
  }
}

void AdsManager_Backup::OnInitializationComplete() {
  initilizeStatus = InitilizeStatus::Initilized;
  ShowDebugLog("SDK Initialized.");
  // Copies: the loads clear the fields they run from.
  if (auto a = actionForLoadInterstitial) a();
  if (auto a = actionForLoadRewarded) a();
}

void AdsManager_Backup::OnInitializationFailed(BackupError error, const std::string& message) {
  initilizeStatus = InitilizeStatus::Failed;
  ShowDebugLog(std::string("SDK Initialization Failed. Error: ") + pf::ads::backupErrorName(error) + " , Msg: " + message);
  // The kept loads are dropped, not retried; the next load call stores itself again and calls
  // InitilizeSDK.
  actionForLoadInterstitial = nullptr;
  actionForLoadRewarded = nullptr;
}

bool AdsManager_Backup::IsInternetConnection() const {
  try {
    return pf::device().networkReachable();
  } catch (...) {
    return false;
  }
}

// The first verdict is stored in the preferences and wins from then on: a changed
// NoBackupAdsBelowTotalRAM has no effect while the key exists. With a limit of 2048, a device
// reporting 2048 or 1900 MB is low and one reporting 2049 is not. A setting outside the listed
// cases means no limit.
bool AdsManager_Backup::IsLowTotalRAM() const {
  auto& prefs = pf::prefs();
  if (prefs.hasKey(kLowTotalRamKey)) return prefs.getInt(kLowTotalRamKey, 0) == 1;
  const int total = pf::device().totalMemoryMB();
  int limit = 0;
  switch (NoBackupAdsBelowTotalRAM) {
    case MemoryThreshold::_512MB: limit = 512; break;
    case MemoryThreshold::_1024MB: limit = 1024; break;
    case MemoryThreshold::_1536MB: limit = 1536; break;
    case MemoryThreshold::_2048MB: limit = 2048; break;
    case MemoryThreshold::_3072MB: limit = 3072; break;
    case MemoryThreshold::_4096MB: limit = 4096; break;
    default: limit = 0; break;
  }
  const bool low = limit > 0 && total <= limit;
  prefs.setInt(kLowTotalRamKey, low ? 1 : 0);
  return low;
}

// Compares whole megabytes, rounded down: at a threshold of 150, 154623 KB gives 150 and is low,
// 154624 KB gives 151 and is not. With isMemoryThreshold off the report is not even read; an
// exception counts as low.
bool AdsManager_Backup::IsLowAvailableMemory(int threshold) {
  if (!isMemoryThreshold) return false;
  try {
    if (threshold == -1) threshold = memoryThreshHold;
    if (!LoadMemoryInfo()) return false;
    return threshold >= memoryAvailable / 1024;
  } catch (...) {
    return true;
  }
}

// Takes the first line that names the figure and stops there, unlike the mediation manager's scan,
// which goes on to the end.
bool AdsManager_Backup::LoadMemoryInfo() {
  try {
    const pf::Device& device = pf::device();
    if (!device.hasMemoryReport()) return false;
    std::istringstream report(device.memoryReport());
    for (std::string line; std::getline(report, line);) {
      std::string folded;
      for (char c : line)
        if (c != ' ') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (folded.find("memavailable") == std::string::npos) continue;
      std::smatch m;
      if (std::regex_search(folded, m, re)) {
        try {
          memoryAvailable = std::stoi(m.str());
        } catch (...) {
          // std::stoi throws on a number beyond int; the old figure then stays, and
          // IsLowAvailableMemory answers not low.
          return false;
        }
      }
      break;
    }
    return true;
  } catch (...) {
    return false;
  }
}

// Not a plain query: with both reload switches on, asking for a missing ad starts a load. The flag
// itself is raised by OnAdLoaded when the network reports back.
bool AdsManager_Backup::IsInterstitialLoaded() {
  if (isInterstitialLoaded) return true;
  if (isAutoReload && isInterstitialReloadAfterShow) LoadInterstitial();
  return isInterstitialLoaded;
}

bool AdsManager_Backup::IsRewardedLoaded() {
  if (isRewardedLoaded) return true;
  if (isAutoReload && isRewardedReloadAfterShow) LoadRewardedAd();
  return isRewardedLoaded;
}

// Turns back when an interstitial is already loaded, so whoever wants a fresh one must lower the
// flag first, as OnShowFailure and OnShowComplete do.
void AdsManager_Backup::LoadInterstitial() {
  if (adsRemoved() || !IsInternetConnection() || IsLowTotalRAM() || IsLowAvailableMemory(NoInterstitialBelow) ||
      isInterstitialLoaded)
    return;
  if (initilizeStatus == InitilizeStatus::Initilized) {
    // The kept action has done its work; left in place it would run again at a later
    // OnInitializationComplete.
    actionForLoadInterstitial = nullptr;
    ShowDebugLog("Interstitial Loading...");
    try {
      pf::engine().backup().load(interstitialAdUnit, listener());
    } catch (...) {
    }
    return;
  }
  // Stored before InitilizeSDK, which may turn back because an initialisation is already running;
  // the load then rides on that one's completion.
  actionForLoadInterstitial = [this] { LoadInterstitial(); };
  InitilizeSDK();
}

void AdsManager_Backup::LoadRewardedAd() {
  // Rewarded ads go on after ad removal.
  if (!IsInternetConnection() || IsLowTotalRAM() || IsLowAvailableMemory(NoRewardedBelow) || isRewardedLoaded) return;
  if (initilizeStatus == InitilizeStatus::Initilized) {
    actionForLoadRewarded = nullptr;
    ShowDebugLog("Rewarded Loading...");
    try {
      pf::engine().backup().load(rewardedAdUnit, listener());
    } catch (...) {
    }
    return;
  }
  actionForLoadRewarded = [this] { LoadRewardedAd(); };
  InitilizeSDK();
}

void AdsManager_Backup::ShowInterstitial(float afterAdTimeScale) {
  if (adsRemoved() || !IsInitilizedSDK()) return;
  if (IsInterstitialLoaded()) {
    // Without the mediation manager nothing is shown, since the backdrop, the delay and the check
    // for another show come from it.
    AdsManager_AdmobMediation* mediation = AdsManager_AdmobMediation::Instance.get();
    if (IsLowAvailableMemory(NoInterstitialBelow) || !mediation) return;
    // One full-screen show at a time, of either network.
    if (showing_ || mediation->fullScreenBusy()) return;
    // Claimed now and not when the ad opens: during the delay a second call would otherwise pass
    // the check above.
    showing_ = true;
    mediation->ShowLoadingAdBG();
    auto alive = alive_;
    mediation->ActionsPerformWithDelay(
        [this, alive] {
          // The delayed action is held by the mediation manager and may come up after this manager
          // is destroyed.
          if (!alive->load()) return;
          ShowDebugLog("Interstitial Show");
          try {
            pf::engine().backup().show(interstitialAdUnit, listener());
          } catch (...) {
          }
        },
        mediation->loadingAdTimeDelay);
    mediation->IsAppOpenCanShow = false;
  } else if (isAutoReload && isInterstitialReloadAfterShow) {
    LoadInterstitial();
  }
  // Applied as soon as the show is queued, and also when no ad was ready; the early returns above
  // leave the time scale as it was.
  pf::time().setTimeScale(afterAdTimeScale);
}

// An uninitialised network is only asked to initialise: that call shows nothing and has to be
// repeated. The reward comes later, from OnShowComplete.
void AdsManager_Backup::ShowRewardedAd() {
  // Rewarded ads go on after ad removal (the daily double reward must stay reachable).
  if (!IsInitilizedSDK()) {
    InitilizeSDK();
    return;
  }
  if (isRewardedLoaded) {
    AdsManager_AdmobMediation* mediation = AdsManager_AdmobMediation::Instance.get();
    if (IsLowAvailableMemory(NoRewardedBelow) || !mediation) return;
    if (showing_ || mediation->fullScreenBusy()) return;
    showing_ = true;
    mediation->ShowLoadingAdBG();
    auto alive = alive_;
    mediation->ActionsPerformWithDelay(
        [this, alive] {
          if (!alive->load()) return;
          ShowDebugLog("Rewarded Show");
          try {
            pf::engine().backup().show(rewardedAdUnit, listener());
          } catch (...) {
          }
        },
        mediation->loadingAdTimeDelay);
    mediation->IsAppOpenCanShow = false;
  } else if (isAutoReload && isRewardedReloadAfterShow) {
    LoadRewardedAd();
  }
}

void AdsManager_Backup::OnAdLoaded(const std::string& placementId) {
  if (placementId == interstitialAdUnit) {
    isInterstitialLoaded = true;
    ShowDebugLog("Interstitial Loaded");
  }
  if (placementId == rewardedAdUnit) {
    isRewardedLoaded = true;
    ShowDebugLog("Rewarded Loaded");
  }
}

// Lowers the flag and starts no retry, so a placement that keeps failing does not loop; the next
// attempt comes from a later load, show or loaded query.
void AdsManager_Backup::OnAdFailedToLoad(const std::string& placementId, BackupError error, const std::string& message) {
  const std::string kind = pf::ads::backupErrorName(error);
  if (placementId == interstitialAdUnit) {
    isInterstitialLoaded = false;
    ShowDebugLog("Interstitial FailedToLoad: Error :" + kind + ", msg :" + message);
  }
  if (placementId == rewardedAdUnit) {
    isRewardedLoaded = false;
    ShowDebugLog("Rewarded FailedToLoad: Error :" + kind + ", msg :" + message);
  }
}

// Frees the show slot first, then lowers the flag before reloading, as LoadInterstitial and
// LoadRewardedAd turn back while it is up.
void AdsManager_Backup::OnShowFailure(const std::string& placementId, BackupError error, const std::string& message) {
  showing_ = false;
  const std::string kind = pf::ads::backupErrorName(error);
  if (placementId == interstitialAdUnit) {
    isInterstitialLoaded = false;
    if (isAutoReload && isInterstitialReloadAfterShow) LoadInterstitial();
    ShowDebugLog("Interstitial FailedToShow: Error :" + kind + ", msg :" + message);
  } else if (placementId == rewardedAdUnit) {
    isRewardedLoaded = false;
    if (isAutoReload && isRewardedReloadAfterShow) LoadRewardedAd();
    ShowDebugLog("Rewarded FailedToShow: Error :" + kind + ", msg :" + message);
  }
}

// A skipped ad is used up just as a watched one is; only the reward depends on the state.
void AdsManager_Backup::OnShowComplete(const std::string& placementId, BackupCompletion state) {
  showing_ = false;
  if (placementId == interstitialAdUnit) {
    isInterstitialLoaded = false;
    if (isAutoReload && isInterstitialReloadAfterShow) LoadInterstitial();
  } else if (placementId == rewardedAdUnit) {
    // Only an ad watched to its end pays; skipped or unknown grants nothing.
    if (state == BackupCompletion::Completed) GetReward();
    isRewardedLoaded = false;
    if (isAutoReload && isRewardedReloadAfterShow) LoadRewardedAd();
  }
}

void AdsManager_Backup::GetReward() {
  ShowDebugLog("GetReward ( )");
  GetRewardCustomCode();
}

// The reward kind and its receivers live in the mediation manager, so without it nothing is
// granted.
void AdsManager_Backup::GetRewardCustomCode() {
  if (AdsManager_AdmobMediation* mediation = AdsManager_AdmobMediation::Instance.get()) mediation->GetRewardCustomCode();
}

// The types acted on are "Interstitial", "Rewarded" and kNetworkName, the last replacing the game
// identifier. A refused identifier leaves the current one in use.
void AdsManager_Backup::SetNewAdIDsFromRemoteConfig(const std::string& adType, const std::string& newAdID) {
  if (!usableId(newAdID)) {
    pf::log().error("The backup network refuses the new '{}' identifier: it is empty or has control characters",
                    adType);
    return;
  }
  if (adType == "Interstitial") {
    interstitialAdUnit = newAdID;
  } else if (adType == "Rewarded") {
    rewardedAdUnit = newAdID;
  } else if (adType == kNetworkName) {
    // The status returns to None only outside a running initialisation; reset during one, it would
    // let InitilizeSDK start a second.
    gameId = newAdID;
    // An initialised network stays initialised (the identifier takes effect at the next start);
    // one that is not tries again with the new identifier.
    if (!IsInitilizedSDK() && initilizeStatus != InitilizeStatus::Initilizing) initilizeStatus = InitilizeStatus::None;
    ShowDebugLog("Modified : App ID : " + newAdID);
    return;
  }
  ShowDebugLog("Modified :" + adType + " : " + newAdID);
}

void AdsManager_Backup::ShowDebugLog(const std::string& msg) const {
  if (!isDebugLog) return;
  pf::log().info(std::string("<color=#37C8F0>") + kNetworkName + " Log :</color> " + msg);
}
