#include "hud/level_group.h"

#include <cstdlib>

namespace {
// The last group picture covers every level from here on.
constexpr int kFirstLevelOfLastPicture = 61;
constexpr int kLastPicture = 12;
// Levels below this belong to the first group, shown in quarters.
constexpr int kFirstFullGroupLevel = 5;
}  // namespace

int positionInGroup(int level) {
  int digit = std::abs(level % 10);
  return digit % 5 == 0 ? 5 : digit % 5;
}

LevelGroupView levelGroupView(int level) {
  LevelGroupView view;
  view.position = positionInGroup(level);
  if (level < kFirstFullGroupLevel) {
    view.fill = static_cast<float>(view.position) * 0.25f;
    view.label = std::to_string(view.position) + "/4";
  } else {
    view.fill = static_cast<float>(view.position) / 5.0f;
    view.label = std::to_string(view.position) + "/5";
  }
  if (level < kFirstFullGroupLevel)
    view.picture = 0;
  else if (level >= kFirstLevelOfLastPicture)
    view.picture = kLastPicture;
  else if (level % 5 != 0)
    view.picture = level / 5;
  return view;
}
