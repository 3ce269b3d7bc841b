#pragma once
// The game's sender of level analytics: it brings up the analytics layer once per run and reports
// level starts, completions and failures, each as one event whose name carries the highest
// unlocked level ("LevelStart3"). It lives on a service object that survives scene loads.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class FirebaseManager final : public pf::Component {
 public:
  /// The live sender; callers test it before every report and skip the report when it is null.
  static pf::Ref<FirebaseManager> ins;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;

  void levelStartAnalytics();
  void levelCompleteAnalytics();
  void levelFailAnalytics();
};
