#include "progress/LevelProgressManager.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "progress/PrefKeys.h"
#include "progress/level_progress_math.h"
#include "progress/counters.h"

pf::Ref<LevelProgressManager> LevelProgressManager::instance;

void LevelProgressManager::fields(pf::FieldVisitor& v) {
  pf::field(v, "progressBar", progressBar);
  pf::field(v, "bossImage", bossImage);
  pf::field(v, "bossSprites", bossSprites);
  pf::field(v, "bossLevels", bossLevels);
  pf::field(v, "text", text);
  pf::field(v, "totalLevels", totalLevels);
  pf::field(v, "currentLevel", currentLevel);
  pf::field(v, "previousCompletedLevel", previousCompletedLevel);
}

void LevelProgressManager::onStart() {
  instance = this;
  // A fresh store's level 0 is level 1: the road shows its start rather than nothing.
  currentLevel = std::max(counters::read(PrefKeys::Level), 1);
}

void LevelProgressManager::OnLevelComplete(int levelnum) {
  currentLevel = level_progress::wrappedLevel(levelnum, totalLevels);
  showFill(level_progress::spanFill(currentLevel, 1, totalLevels));
  showText(level_progress::stripText(currentLevel - 1));
}

void LevelProgressManager::UpdateProgress() {
  if (previousCompletedLevel >= currentLevel) return;
  previousCompletedLevel = currentLevel;
  pf::prefs().setInt(PrefKeys::PreviousCompletedLevel, currentLevel);
  int n = std::max(currentLevel, 1);
  int from = GetPreviousBossLevel(n), to = GetNextBossLevel(n);
  if (to < n) {
    // No boss ahead and the level count behind the player (the last boss, or every level won):
    // the last run is shown whole, not a bar that runs backwards ("1/-65").
    to = n;
    for (int boss : bossLevels)
      if (boss <= n) to = boss;
    from = GetPreviousBossLevel(to);
    n = to;
  }
  showFill(level_progress::spanFill(n, from, to));
  // The place in the run to the next boss, in the bar's own numbers (not the level over five).
  showText(level_progress::runText(n, from, to));
  pf::UiImage* boss = bossImage.get();
  if (!IsBossLevel(currentLevel)) {
    if (boss) boss->gameObject().setActive(false);
    return;
  }
  const std::size_t i = *level_progress::bossPosition(bossLevels, currentLevel);
  // A boss without a picture leaves the picture as it was, shown or hidden.
  if (i >= bossSprites.size() || !boss) return;
  boss->picture = bossSprites[i];
  boss->gameObject().setActive(true);
}

int LevelProgressManager::GetPreviousBossLevel(int level) const {
  return level_progress::previousBossLevel(bossLevels, level);
}

int LevelProgressManager::GetNextBossLevel(int level) const {
  return level_progress::nextBossLevel(bossLevels, level, totalLevels);
}

bool LevelProgressManager::IsBossLevel(int level) const {
  return level_progress::bossPosition(bossLevels, level).has_value();
}

void LevelProgressManager::showFill(float fill) {
  if (pf::UiImage* bar = progressBar.get()) bar->fillAmount = fill;
}

void LevelProgressManager::showText(std::string label) {
  if (pf::TextLabel* t = text.get()) t->setText(std::move(label));
}
