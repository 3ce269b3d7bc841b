/*
 * Maps a placement-based ad interface onto the ad objects of a MediationNetwork. load() creates an
 * ad for the placement and keeps it in ads_, and show() takes it from there; both wrap the
 * listener in the ad's handlers, which the network's worker calls. initialize() has to be answered
 * with success before load() can report adLoaded, since that answer sets initialized_. The mutex
 * guards ads_ alone and is not held while a listener runs.
 */
#include "platform/ads/backup_network.h"

#include "platform/ads/mediation_network.h"

namespace pf::ads {

const char* backupErrorName(BackupError e) {
  switch (e) {
    case BackupError::Internal: return "INTERNAL_ERROR";
    case BackupError::NotInitialized: return "NOT_INITIALIZED";
    case BackupError::NoFill: return "NO_FILL";
    case BackupError::NotReady: return "NOT_READY";
    case BackupError::NetworkError: return "NETWORK_ERROR";
    case BackupError::InvalidArgument: return "INVALID_ARGUMENT";
  }
  return "INTERNAL_ERROR";
}

namespace {
// The codes are the kError numbers of mediation_network.cpp; its internal error, 0, falls to the
// default.
BackupError kindOf(const AdError& e) {
  switch (e.code) {
    case 2: return BackupError::NetworkError;
    case 3: return BackupError::NoFill;
    case 4: return BackupError::NotReady;
    default: return BackupError::Internal;
  }
}
}  // namespace

AdFormat BackupNetwork::formatOf(const std::string& placement) const {
  const std::string rewardedUnit = network_.behaviour().format(AdFormat::Rewarded).unitId;
  // The empty check keeps an unset unit from matching an empty placement. The search leaves out
  // the first letter so that both "Rewarded" and "rewarded" match.
  if ((!rewardedUnit.empty() && placement == rewardedUnit) || placement.find("ewarded") != std::string::npos)
    return AdFormat::Rewarded;
  return AdFormat::Interstitial;
}

void BackupNetwork::initialize(const std::string& gameId, bool testMode, std::shared_ptr<BackupListener> listener) {
  (void)testMode;  // the stand-in serves test ads either way
  const bool validId = !gameId.empty();
  network_.initialize([this, listener, validId](const InitializationStatus* status) {
    if (status && validId) {
      // Set before the listener is told, so a load() made from initializationComplete already
      // counts as initialised.
      initialized_.store(true);
      if (listener && listener->initializationComplete) listener->initializationComplete();
      return;
    }
    if (listener && listener->initializationFailed)
      listener->initializationFailed(validId ? BackupError::Internal : BackupError::InvalidArgument,
                                     validId ? "Initialization failed" : "The game identifier is empty");
  });
}

void BackupNetwork::load(const std::string& placement, std::shared_ptr<BackupListener> listener) {
  const AdFormat format = formatOf(placement);
  auto ad = format == AdFormat::Rewarded ? network_.createRewarded(placement) : network_.createInterstitial(placement);
  {
    std::lock_guard lock(mutex_);
    // An ad still waiting for its load is destroyed when replaced: runLoad() then returns before
    // calling a handler, so the older request gives no answer.
    if (auto it = ads_.find(placement); it != ads_.end() && it->second && !it->second->isLoaded()) it->second->destroy();
    ads_[placement] = ad;
  }
  ad->handlers.loaded = [listener, placement] {
    if (listener && listener->adLoaded) listener->adLoaded(placement);
  };
  ad->handlers.failedToLoad = [listener, placement](const AdError& e) {
    if (listener && listener->loadFailed) listener->loadFailed(placement, kindOf(e), e.message);
  };
  if (!initialized_.load()) {
    // Not initialised: the load fails, as the SDK answers (through an ad that never loads).
    ad->handlers.loaded = [listener, placement] {
      if (listener && listener->loadFailed)
        listener->loadFailed(placement, BackupError::NotInitialized, "The network is not initialized");
    };
  }
  ad->load();
}

void BackupNetwork::show(const std::string& placement, std::shared_ptr<BackupListener> listener) {
  std::shared_ptr<FullScreenAd> ad;
  {
    std::lock_guard lock(mutex_);
    // The ad stays in the map once shown, so a second show() without a new load is answered with
    // Internal: the ad has already been used.
    if (auto it = ads_.find(placement); it != ads_.end()) ad = it->second;
  }
  if (!ad) {
    // Nothing loaded for it: an ad that is not ready answers "not ready" on the worker.
    ad = formatOf(placement) == AdFormat::Rewarded ? network_.createRewarded(placement)
                                                   : network_.createInterstitial(placement);
  }
  // The closed handler is stored in the ad itself; a shared pointer there would be a cycle that
  // keeps the ad alive.
  std::weak_ptr<FullScreenAd> weak = ad;
  ad->handlers.failedToShow = [listener, placement](const AdError& e) {
    if (listener && listener->showFailed) listener->showFailed(placement, kindOf(e), e.message);
  };
  ad->handlers.opening = [listener, placement] {
    if (listener && listener->showStarted) listener->showStarted(placement);
  };
  ad->handlers.closed = [listener, placement, weak] {
    // Watched to the end or not is known when it closes, whatever order the reward takes.
    auto mine = weak.lock();
    // A rewarded ad that earns at 5 s but is closed at 3 s gives Skipped; an interstitial gives
    // Completed whenever it is closed.
    const bool rewarding = mine && isRewarding(mine->format());
    const BackupCompletion state =
        !rewarding ? BackupCompletion::Completed : (mine->rewardEarned() ? BackupCompletion::Completed : BackupCompletion::Skipped);
    if (listener && listener->showComplete) listener->showComplete(placement, state);
  };
  ad->handlers.earnedReward = nullptr;
  ad->show();
}

}  // namespace pf::ads
