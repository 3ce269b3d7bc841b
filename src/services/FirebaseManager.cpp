#include "services/FirebaseManager.h"

#include <fmt/format.h>

#include "platform/analytics/analytics.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "progress/PrefKeys.h"

pf::Ref<FirebaseManager> FirebaseManager::ins;

namespace {
// The highest unlocked level, as every report names it: the menu counts an absent key as 1, the
// reports as 0.
int reportedLevel() { return pf::prefs().getInt(PrefKeys::levelnumber, 0); }
}  // namespace

void FirebaseManager::fields(pf::FieldVisitor&) {}

void FirebaseManager::onAwake() {
  ins = this;
  gameObject().dontDestroyOnLoad();
}

void FirebaseManager::onStart() {
  // The completion runs on the check's worker thread: it touches only `app` (atomic) and the
  // log, which any thread may write.
  pf::Analytics& analytics = pf::analytics();
  pf::Log& log = pf::log();
  analytics.checkAndFixDependenciesAsync([this, &analytics, &log](pf::DependencyStatus status) {
    if (status == pf::DependencyStatus::Available) {
      app.store(&analytics.defaultApp());
    } else {
      log.error("Could not resolve all Firebase dependencies: {}", pf::dependencyStatusName(status));
    }
  });
}

void FirebaseManager::onDestroy() {
  if (pf::Engine::exists()) pf::analytics().waitForChecks();
}

void FirebaseManager::levelStartAnalytics() { pf::analytics().logEvent(fmt::format("LevelStart{}", reportedLevel())); }

void FirebaseManager::levelCompleteAnalytics() {
  pf::log().info("LevelComplete{}", reportedLevel());
  pf::analytics().logEvent(fmt::format("LevelComplete{}", reportedLevel()));
}

void FirebaseManager::levelFailAnalytics() {
  pf::log().info("LevelFail{}", reportedLevel());
  pf::analytics().logEvent(fmt::format("LevelFail{}", reportedLevel()));
}
