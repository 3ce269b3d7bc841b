#pragma once
// A level that cannot be built (its file is missing or damaged, or holds what the loader refuses)
// is never entered: the menu is shown instead, with a notice saying which level and why. The
// notice waits here from the refusal until the menu takes it.
#include <optional>
#include <string>

namespace boltfall {

struct RefusedLevelNotice {
  /// For the player: "LEVEL 4 CANNOT BE PLAYED !!!".
  std::string title;
  /// The first reason, file and entry: "levels/level04.json: pieces[2].width: expected a number, got \"\"".
  std::string detail;
};

void postRefusedLevel(RefusedLevelNotice notice);
/// The notice posted since the last call, if any.
std::optional<RefusedLevelNotice> takeRefusedLevel();

}  // namespace boltfall
