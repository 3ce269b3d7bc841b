#pragma once
// The stand-in ad network's screen: what a shown ad, the consent form or the ad inspector puts
// over the game. It is made of interface elements on a layer above everything (ui_layer.h), so
// the window shows it and a tap anywhere goes to it alone; its pictures are named
// "ad-<format>" ("ad-interstitial", "ad-rewarded", ...), "ad-consent-form", "ad-inspector" and
// "ad-close", drawn by whoever registers them (the game's art).
//
// Elements (names are stable, the trace shows them): "AdScreen" (the whole screen),
// "AdCountdown" (the text over the ad: "Reward in 3", "Close in 2"), "AdCloseButton" (the close
// button, there once the ad may be closed: at once for a rewarded ad, which then earns nothing),
// "AdInspectorText" lines for the inspector, and "AdConsentAccept" on the consent form.
//
// A full-screen ad sends the game to the background while it is up, as a phone does with an
// application under an ad: focus lost and application pause when it goes up; application resume
// and focus back when it is closed. The consent form and the inspector only take the focus.
#include "platform/ads/mediation_network.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace pf {
class Engine;
class Object;
class TextLabel;
}  // namespace pf

namespace pf::ads {

/// Layer of the ad screen: over every scene's interface and the loading backdrops under it.
inline constexpr int kAdScreenLayer = 1000;

class AdScreen final : public Presenter {
 public:
  /// `engine` and `network` must outlive this. Hands itself to `network` (each stand-in
  /// network has its own screen).
  AdScreen(Engine& engine, MediationNetwork& network);
  void present(const Presentation& p) override;
  void takeDown() override;

 private:
  Engine& engine_;
  MediationNetwork& network_;
  Ref<Object> root_;
  bool backgrounded_ = false;
};

/// Keeps the ad screen's countdown and close button up to date (real time), and closes it.
class AdScreenView final : public Component {
 public:
  Ref<TextLabel> countdown;
  Ref<Object> closeButton;
  /// The network whose screen this is.
  MediationNetwork* network = nullptr;
  void onUpdate() override;
  /// The close button's call: the player closes what is up.
  void Close();
};

}  // namespace pf::ads
