#pragma once
// The mediation ad manager as the game sees it: the questions and requests the level screens,
// the menu and the daily rewards make of it. It lives on a service object that survives scene
// loads; until one exists, Instance is null and every caller skips its ad step.
#include "ads/ad_kinds.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class AdsManager_AdmobMediation final : public pf::Component {
 public:
  /// The live manager; null while the game runs without one.
  static pf::Ref<AdsManager_AdmobMediation> Instance;

  /// Which reward the next rewarded ad grants; the last value written stays.
  ::videoConditions videoConditions = ::videoConditions::DoubleDailyReward;

  /// Whether the device reports any network reachability (no server is contacted).
  bool IsInternetConnection() const;
  /// Whether an interstitial of `type` is ready to show.
  bool IsInterstitialLoaded(InterstitialType type) const;
  /// Shows a ready interstitial; the time scale becomes `afterAdTimeScale` afterwards.
  void ShowInterstitial(InterstitialType type, float afterAdTimeScale);
  /// Whether a rewarded ad is ready.
  bool IsRewardedLoaded() const;
  /// Shows the ready rewarded ad; the reward arrives later through the reward dispatch.
  void ShowRewardedAd();
};
