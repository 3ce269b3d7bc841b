#pragma once
// The progress strip: a fill bar, a label and the boss picture, showing where the player stands
// in the run towards the next boss level. The scene binds its operations to its own events
// (a level-complete animation, a button); nothing else calls it.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

class LevelProgressManager final : public pf::Component {
 public:
  /// The live strip, set when its scene starts; null when none is loaded.
  static pf::Ref<LevelProgressManager> instance;

  /// The bar; its fill amount shows the progress (0..1).
  pf::Ref<pf::UiImage> progressBar;
  /// Picture of the boss of the current boss level; its object is shown only on a boss level.
  pf::Ref<pf::UiImage> bossImage;
  /// Picture names of the bosses, parallel to bossLevels.
  std::vector<std::string> bossSprites;
  /// The boss levels, ascending.
  std::vector<int> bossLevels{4, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70};
  /// The progress label.
  pf::Ref<pf::TextLabel> text;
  /// Upper bound when no boss level lies ahead, and the level count of OnLevelComplete.
  int totalLevels = 5;
  /// The level shown; "Level" from the store when the scene starts.
  int currentLevel = 1;
  /// The last level UpdateProgress showed; it never shows that one or an earlier one again.
  int previousCompletedLevel = 0;

  void fields(pf::FieldVisitor& v) override;
  void onStart() override;

  /// Shows `levelnum` as a position among totalLevels (1 past totalLevels): "n-1/5" and a bar
  /// filled (n - 1) / (totalLevels - 1).
  void OnLevelComplete(int levelnum);
  /// Shows currentLevel between the boss levels around it, with its boss picture on a boss level;
  /// stores it in "PreviousCompletedLevel". Does nothing for a level already shown.
  void UpdateProgress();

  int GetPreviousBossLevel(int level) const;
  int GetNextBossLevel(int level) const;
  bool IsBossLevel(int level) const;

 private:
  void showFill(float fill);
  void showText(std::string label);
};
