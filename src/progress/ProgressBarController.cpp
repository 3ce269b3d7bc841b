/*
 * Turns the stored level into a run of steps and draws it as a filling bar, a label and a picture.
 * onStart takes the run's length, the steps done and the picture band from the store. After that
 * OnLevelComplete moves currentStep in memory only, and the next scene start seeds it afresh.
 */
#include "progress/ProgressBarController.h"

#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "platform/tween/ui_tweens.h"
#include "progress/PrefKeys.h"
#include "progress/level_progress_math.h"
#include "progress/counters.h"

namespace {
// Scaled seconds the bar takes to reach a new step.
constexpr float kFillSeconds = 0.5f;
}  // namespace

pf::Ref<ProgressBarController> ProgressBarController::ins;
int ProgressBarController::currentStep = 0;

void ProgressBarController::fields(pf::FieldVisitor& v) {
  pf::field(v, "progressBarImage", progressBarImage);
  pf::field(v, "animatedImage", animatedImage);
  pf::field(v, "imageSprites", imageSprites);
  pf::field(v, "progressText", progressText);
  pf::field(v, "totalSteps", totalSteps);
  pf::field(v, "maxLevels", maxLevels);
  pf::field(v, "spriteIndex", spriteIndex);
  pf::field(v, "progressBarActivated", progressBarActivated);
}

void ProgressBarController::onAwake() { ins = this; }

void ProgressBarController::onStart() {
  auto& prefs = pf::prefs();
  const int level = counters::read(PrefKeys::Level);
  totalSteps = maxLevels = level_progress::stepsInRun(level);
  currentStep = level_progress::seededStep(prefs.getInt(PrefKeys::CurrentLevel, 0), totalSteps);
  // Without a band for this level, spriteIndex keeps the value it had and the stored one is left
  // alone.
  if (auto band = level_progress::spriteBand(level)) {
    prefs.setInt(PrefKeys::SpriteIndex, *band);
    spriteIndex = prefs.getInt(PrefKeys::SpriteIndex, 0);
  }
  UpdateProgressBar();
  UpdateSprite();
}

// A full run stays on show until the next call: with maxLevels 4, step 3 becomes 4 and fills the
// bar, then 5 is past the end and the run restarts at 0, not 1.
void ProgressBarController::OnLevelComplete() {
  ++currentStep;
  if (currentStep > maxLevels) {
    ResetProgressBar();
  } else {
    UpdateProgressBar();
  }
}

void ProgressBarController::UpdateProgressBar() {
  if (pf::UiImage* bar = progressBarImage.get()) {
    // A step taken while the last one is still filling starts from where the bar is.
    fill_.kill();
    // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0. A run
    // without steps shows an empty bar instead of dividing by zero.
    const float to = totalSteps == 0 ? 0.0f : static_cast<float>(currentStep) / static_cast<float>(totalSteps);
    fill_ = pf::fillTo(*bar, to, kFillSeconds);
    fill_.ease(pf::Ease::OutQuad);
  }
  if (pf::TextLabel* t = progressText.get()) t->setText(level_progress::stepText(currentStep, totalSteps));
}

void ProgressBarController::UpdateSprite() {
  pf::UiImage* image = animatedImage.get();
  if (!image) return;
  if (spriteIndex < 0 || spriteIndex >= static_cast<int>(imageSprites.size())) {
    pf::log().warning("ProgressBarController on '{}' has no run picture {} (imageSprites has {})",
                      gameObject().name(), spriteIndex, imageSprites.size());
    return;
  }
  image->picture = imageSprites[spriteIndex];
}

// Run length and picture index stay as they are; only onStart derives them again.
void ProgressBarController::ResetProgressBar() {
  currentStep = 0;
  UpdateProgressBar();
  UpdateSprite();
}
