#pragma once
// The game's sender of level analytics: it brings up the analytics layer once per run and reports
// level starts, completions and failures, each as one event whose name carries the highest
// unlocked level ("LevelStart3"). It lives on a service object that survives scene loads.
#include <atomic>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace pf {
struct AnalyticsApp;
}

class FirebaseManager final : public pf::Component {
 public:
  /// The live sender; callers test it before every report and skip the report when it is null.
  static pf::Ref<FirebaseManager> ins;

  /// The analytics layer's default application, stored by the dependency check's completion
  /// (on the check's worker thread) when it succeeds; null before that and after a failed check.
  /// Owned by the layer. Nothing in the game reads it.
  std::atomic<const pf::AnalyticsApp*> app{nullptr};

  void fields(pf::FieldVisitor& v) override;
  /// Becomes `ins` (a later sender replaces an earlier one) and survives scene loads.
  void onAwake() override;
  /// Starts the analytics layer's dependency check; reports do not wait for it.
  void onStart() override;
  /// Waits for a dependency check still running, whose completion writes to this object.
  void onDestroy() override;

  /// "LevelStart" followed by the stored "levelnumber" (0 when absent).
  void levelStartAnalytics();
  /// "LevelComplete" followed by "levelnumber", also logged as information.
  void levelCompleteAnalytics();
  /// "LevelFail" followed by "levelnumber", also logged as information.
  void levelFailAnalytics();
};
