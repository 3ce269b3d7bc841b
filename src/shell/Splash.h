#pragma once
// The splash screen: loads the menu in the background and lets it replace the splash only once
// it is ready and `minimumLoadTime` has passed, while a bar and a percentage show how far along
// the wait is. Meanwhile the start-up interstitial is shown as soon as the ad layer has one.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/ticks.h"
#include "platform/timing/routine.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

class Splash final : public pf::Component {
 public:
  /// Its fill amount shows the progress, 0..1.
  pf::Ref<pf::UiImage> loadingBar;
  /// Shows the progress as a whole percentage ("50%").
  pf::Ref<pf::TextLabel> percentageText;
  /// Seconds of scaled time the splash stays at least; 0 waits only for the load.
  float minimumLoadTime = 8;

  void fields(pf::FieldVisitor& v) override;
  void onStart() override;

  /// What the bar shows for a load progress (0..1, held at 0.9 until activation) after
  /// `elapsedSeconds` of scaled time: the smaller of the load and the time fractions.
  static float shownFraction(float loadProgress, float elapsedSeconds, float minimumSeconds);

 private:
  /// One pass a frame until the menu replaces the splash.
  pf::Routine LoadAsyncScene();
  /// Asks the ad layer to show its start-up interstitial once it has loaded (every pass).
  void showStartupInterstitial();

  pf::Ticks elapsed_ = 0;  // scaled time since the load began, in ticks (sums without drift)
};
