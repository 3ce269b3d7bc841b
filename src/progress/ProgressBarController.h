#pragma once
// The stepped progress bar: four steps a run below level 6 and five from there on, a label
// "done/steps" and a run picture that changes every five levels. The scene binds OnLevelComplete
// to its own event; nothing else calls it.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

class ProgressBarController final : public pf::Component {
 public:
  /// The live bar, set when its object is created; null when none is loaded.
  static pf::Ref<ProgressBarController> ins;
  /// Steps done in the current run. Outlives scene loads, but every scene start sets it again
  /// from "CurrentLevel".
  static int currentStep;

  /// The stepped bar; its fill amount is tweened to currentStep / totalSteps.
  pf::Ref<pf::UiImage> progressBarImage;
  /// The run picture.
  pf::Ref<pf::UiImage> animatedImage;
  /// Picture names by band 1..13 (entry 0 only shows while spriteIndex was never set, so the
  /// list needs 14 entries).
  std::vector<std::string> imageSprites;
  /// "done/steps".
  pf::Ref<pf::TextLabel> progressText;
  /// Steps in the run (4 or 5).
  int totalSteps = 4;
  /// Steps after which the run starts again (4 or 5).
  int maxLevels = 4;
  /// Index into imageSprites.
  int spriteIndex = 0;
  /// Not read.
  bool progressBarActivated = false;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;

  /// One more step; past maxLevels the run starts again at 0 with its picture set again.
  void OnLevelComplete();
  /// Tweens the bar to currentStep / totalSteps over 0.5 s of scaled time (out-quad) and shows
  /// "currentStep/totalSteps".
  void UpdateProgressBar();
  /// Shows imageSprites[spriteIndex] (an index outside the list is logged and changes nothing).
  void UpdateSprite();
  /// Back to step 0.
  void ResetProgressBar();

 private:
  pf::TweenHandle fill_;
};
