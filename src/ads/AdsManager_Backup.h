#pragma once
// The backup ad network as the game sees it: it stands in for interstitials and rewarded ads when
// the mediation network has none ready. Until one exists, Instance is null and callers skip it.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class AdsManager_Backup final : public pf::Component {
 public:
  /// The live manager; null while the game runs without one.
  static pf::Ref<AdsManager_Backup> Instance;

  bool IsInterstitialLoaded() const;
  /// Shows the ready interstitial; the time scale becomes `afterAdTimeScale` afterwards.
  void ShowInterstitial(float afterAdTimeScale);
  bool IsRewardedLoaded() const;
  void ShowRewardedAd();
};
