#pragma once
// The win screen's "group of five" display: levels come in groups of five, each group with its own
// picture, and the win screen shows how far the highest unlocked level has come within its group.
// Below level 5 the display counts in quarters ("3/4").
#include <optional>
#include <string>

/// What the win screen shows for one highest unlocked level.
struct LevelGroupView {
  /// Place within the group of five, 1..5.
  int position = 1;
  /// The progress bar's fill, 0..1 (more than 1 only for a stored level below 1).
  float fill = 0;
  /// "p/5", or "p/4" below level 5.
  std::string label;
  /// Index into the thirteen group pictures; empty at a group's last level (multiples of five
  /// from 5 to 60), where the picture of the group just finished stays up.
  std::optional<int> picture;
};

/// The place of `level` within its group of five, read from its last decimal digit: 1 or 6 give 1,
/// ..., 5 or 0 give 5.
int positionInGroup(int level);

/// The whole display for `level`.
LevelGroupView levelGroupView(int level);
