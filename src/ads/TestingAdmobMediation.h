#pragma once
// The developer's ad test panel: fifteen buttons, each forwarding one call with fixed arguments
// to the mediation ad manager (load and show every format, hide banners, open the ad inspector).
// No code of the game opens it; the command line's --ad-test-panel switch puts it on the ad
// manager's object at start-up (openTestPanel), over the game.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class AdsManager_AdmobMediation;

class TestingAdmobMediation final : public pf::Component {
 public:
  /// The manager to drive; may be set by the scene.
  pf::Ref<AdsManager_AdmobMediation> adsManager;
  /// adsManager if set, else the manager on the panel's own object (cached then); may be null,
  /// and every button then does nothing.
  AdsManager_AdmobMediation* AdsManager();

  void ShowSmallBanner();
  void HideSmallBanner();
  void ShowLargeBanner();
  void HideLargeBanner();
  void LoadInterstitial();
  void ShowInterstitial();
  void LoadInterstitialStatic();
  void ShowInterstitialStatic();
  void LoadRewarded();
  void ShowRewarded();
  void LoadRewardedInterstitial();
  void ShowRewardedInterstitial();
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  void ShowAdInspector();

  /// Set by the command line: the ad manager opens the panel when it starts.
  static bool openAtStart;
  /// Puts the panel (component and buttons, "AdTestPanel") on the manager's object.
  static TestingAdmobMediation& openTestPanel(AdsManager_AdmobMediation& manager);
  /// The buttons: each one's name and the operation it calls, in the panel's order.
  struct ButtonSpec {
    const char* method;
    const char* caption;
  };
  static const ButtonSpec kButtons[15];
};

/// Registers the ad layer's components and their button calls.
namespace pf {
class ComponentRegistry;
}
void registerAdComponents(pf::ComponentRegistry& registry);
