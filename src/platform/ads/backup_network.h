#pragma once
// The stand-in backup ad network: a second ad SDK with a placement-based interface, as simple
// networks have. The game initialises it with its game identifier, loads and shows ads by
// placement name, and hears back through one listener: initialisation complete or failed, ad
// loaded, load failed, show failed, show started, show clicked, show complete (watched to the
// end, or skipped).
//
// It runs on a network of its own (a MediationNetwork named "backup", with its own behaviour file
// content/ads/backup.json and its own seeded source), so the harness drives it like the first
// one and its trace lines say `backup`. Only the interstitial and the rewarded formats exist: a
// placement is the rewarded one when it is the behaviour's rewarded unit or its name says
// "Rewarded", else an interstitial.
//
// Threads: requests on the main thread; every listener call comes on the network's worker thread
// (a real backup SDK calls back on the main thread, so the game carries them there).
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/ad_format.h"

namespace pf::ads {

class FullScreenAd;
class MediationNetwork;

enum class BackupCompletion { Completed, Skipped, Unknown };

/// Error kinds the backup network reports, by name as its log lines write them.
enum class BackupError { Internal, NotInitialized, NoFill, NotReady, NetworkError, InvalidArgument };
const char* backupErrorName(BackupError e);

struct BackupListener {
  std::function<void()> initializationComplete;
  std::function<void(BackupError, const std::string&)> initializationFailed;
  std::function<void(const std::string& placement)> adLoaded;
  std::function<void(const std::string& placement, BackupError, const std::string&)> loadFailed;
  std::function<void(const std::string& placement, BackupError, const std::string&)> showFailed;
  std::function<void(const std::string& placement)> showStarted;
  std::function<void(const std::string& placement)> showClicked;
  std::function<void(const std::string& placement, BackupCompletion)> showComplete;
};

class BackupNetwork {
 public:
  /// `network` (the "backup" network) must outlive this.
  explicit BackupNetwork(MediationNetwork& network) : network_(network) {}
  BackupNetwork(const BackupNetwork&) = delete;
  BackupNetwork& operator=(const BackupNetwork&) = delete;

  /// Main thread. An empty game identifier fails at once (on the worker, as every answer).
  void initialize(const std::string& gameId, bool testMode, std::shared_ptr<BackupListener> listener);
  bool isInitialized() const { return initialized_.load(); }
  bool isSupported() const { return true; }
  /// Main thread: loads the placement (answered by adLoaded or loadFailed).
  void load(const std::string& placement, std::shared_ptr<BackupListener> listener);
  /// Main thread: shows the placement's loaded ad (showStarted, then showComplete when the
  /// player closes it; showFailed when there is none or it cannot show).
  void show(const std::string& placement, std::shared_ptr<BackupListener> listener);
  /// Which format a placement is.
  AdFormat formatOf(const std::string& placement) const;

  MediationNetwork& network() { return network_; }

 private:
  MediationNetwork& network_;
  std::atomic<bool> initialized_{false};
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<FullScreenAd>> ads_;  // the latest ad of each placement
};

}  // namespace pf::ads
